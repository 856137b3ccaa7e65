-- zpvdb: trigger websvc_kod_brisanje on root.postavke
-- A firm's row deleted takes its stored access code along: no code outlives the row naming it.
drop trigger if exists websvc_kod_brisanje on root.postavke;
create trigger websvc_kod_brisanje after delete on root.postavke for each row when ((old.sifra ~ '^(websvc|soapsvc)\.dis\..'::text)) execute function zastita.websvc_kod_cuvanje();
