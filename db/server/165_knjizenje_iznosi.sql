-- Amounts of the line tables are never empty: an empty amount was read as nothing by posting
-- and dropped from the ledger. Existing empty amounts become 0.
select funkcije.ddl_sve_godine($ddl$
update @SHEMA.rpromet set stopa = coalesce(stopa, 0), ulaz = coalesce(ulaz, 0),
    izlaz = coalesce(izlaz, 0), ncena = coalesce(ncena, 0), rabprc = coalesce(rabprc, 0),
    rabizn = coalesce(rabizn, 0), marprc = coalesce(marprc, 0), marizn = coalesce(marizn, 0),
    osnovica = coalesce(osnovica, 0), porez = coalesce(porez, 0), prenet = coalesce(prenet, 0),
    dcena = coalesce(dcena, 0), pcena = coalesce(pcena, 0), lager_cena = coalesce(lager_cena, 0)
where num_nulls(stopa, ulaz, izlaz, ncena, rabprc, rabizn, marprc, marizn, osnovica, porez,
                prenet, dcena, pcena, lager_cena) > 0;
alter table @SHEMA.rpromet
    alter stopa set default 0, alter stopa set not null,
    alter ulaz set default 0, alter ulaz set not null,
    alter izlaz set default 0, alter izlaz set not null,
    alter ncena set default 0, alter ncena set not null,
    alter rabprc set default 0, alter rabprc set not null,
    alter rabizn set default 0, alter rabizn set not null,
    alter marprc set default 0, alter marprc set not null,
    alter marizn set default 0, alter marizn set not null,
    alter osnovica set default 0, alter osnovica set not null,
    alter porez set default 0, alter porez set not null,
    alter prenet set default 0, alter prenet set not null,
    alter dcena set default 0, alter dcena set not null,
    alter pcena set default 0, alter pcena set not null,
    alter lager_cena set default 0, alter lager_cena set not null;
update @SHEMA.fpromet set stopa = coalesce(stopa, 0), osnovica = coalesce(osnovica, 0),
    pdv = coalesce(pdv, 0), priznat = coalesce(priznat, 0), dug = coalesce(dug, 0)
where num_nulls(stopa, osnovica, pdv, priznat, dug) > 0;
alter table @SHEMA.fpromet
    alter stopa set default 0, alter stopa set not null,
    alter osnovica set default 0, alter osnovica set not null,
    alter pdv set default 0, alter pdv set not null,
    alter priznat set default 0, alter priznat set not null,
    alter dug set default 0, alter dug set not null;
update @SHEMA.cpromet set trzisna = coalesce(trzisna, 0), planska = coalesce(planska, 0),
    rabat = coalesce(rabat, 0)
where num_nulls(trzisna, planska, rabat) > 0;
alter table @SHEMA.cpromet
    alter trzisna set default 0, alter trzisna set not null,
    alter planska set default 0, alter planska set not null,
    alter rabat set default 0, alter rabat set not null;

-- The stock a price-change line was first posted with and the value it gave: posting it again
-- repeats them and its reversal negates them, whatever the stock has become since.
create table if not exists @SHEMA.cpromet_stanje (
    kid      char(3) not null,
    dokid    char(12) not null,
    dokstav  int not null,
    kolicina numeric(15,3) not null,
    iznos    numeric(15,2) not null,
    porez    numeric(15,2) not null default 0,
    primary key (kid, dokid, dokstav),
    constraint cpromet_stanje_stavka foreign key (kid, dokid, dokstav)
        references @SHEMA.cpromet (kid, dokid, dokstav) on update cascade on delete cascade
);
$ddl$);
