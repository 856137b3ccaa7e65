-- zpvdb: trigger dokument_datum_kartica on @SHEMA.dokument
-- Named to fire before dokument_datum_lager and dokument_stt_stavke, which value the stock.
drop trigger if exists dokument_datum_kartica on @SHEMA.dokument;
create trigger dokument_datum_kartica after update of datum, stt on @SHEMA.dokument for each row when (((old.datum is distinct from new.datum) or (old.stt is distinct from new.stt))) execute function funkcije.dokument_datum_kartica();
