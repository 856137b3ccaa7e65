-- zpvdb: trigger metadata_tajna_brisanje on root.postavke
-- A firm's row deleted takes its stored client secret along: no secret outlives the row naming it.
drop trigger if exists metadata_tajna_brisanje on root.postavke;
create trigger metadata_tajna_brisanje after delete on root.postavke for each row when ((old.sifra ~ '^websvc\.metadata\..'::text)) execute function zastita.metadata_tajna_cuvanje();
