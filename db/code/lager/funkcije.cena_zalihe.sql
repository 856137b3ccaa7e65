-- zpvdb: function funkcije.cena_zalihe(character,character,character,date,character)
-- The selling price an object's stock of an item stands at on a day: the price of the latest
-- price row of a posted document ("N" or "K": a receipt's new price, a price change) dated up
-- to that day, by date, document and line; before the first such row, the price that row
-- replaced. `p_bez` leaves one document out (a price change asking for the price it changes).
-- NULL when the object has no price row of the item.
create or replace function funkcije.cena_zalihe(p_kid character, p_objekat character, p_sifra character, p_datum date, p_bez character default null)
 returns numeric
 language sql
 stable
as $function$
    select coalesce(
        (select c.trzisna from cpromet c join dokument d on d.kid = c.kid and d.dokid = c.dokid
          where c.kid = p_kid and c.objekat = p_objekat and c.sifra = p_sifra
            and c.stt in ('N', 'K') and d.datum <= p_datum and c.dokid is distinct from p_bez
          order by d.datum desc, c.dokid desc, c.dokstav desc limit 1),
        (select c.planska from cpromet c join dokument d on d.kid = c.kid and d.dokid = c.dokid
          where c.kid = p_kid and c.objekat = p_objekat and c.sifra = p_sifra
            and c.stt in ('N', 'K') and c.dokid is distinct from p_bez and c.planska <> 0
          order by d.datum, c.dokid, c.dokstav limit 1));
$function$;
