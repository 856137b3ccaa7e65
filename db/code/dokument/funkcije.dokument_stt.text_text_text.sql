-- zpvdb: function funkcije.dokument_stt(text,text,text)
-- One document's status step from the status the workstation saw: the step of many documents
-- with one (`promenjen` false and the stored status, '' for a document that is gone, when
-- another workstation changed or deleted it).
create or replace function funkcije.dokument_stt(p_klijent text, p_dokid text, p_od text)
 returns table(promenjen boolean, stt character)
 language sql
as $function$
    select s.promenjen, s.stt from funkcije.dokument_stt(p_klijent, array[p_dokid], p_od) s;
$function$;
