-- Notes, components and batches of documents, advances; document triggers are statements
-- (administrators' data).
select zastita.pravilo_firme('@SHEMA.' || t, 'kid', 'substr(dokid, 4, 3)')
from unnest(array['info', 'dok_sastav', 'rpromet_sb']) t;
select zastita.pravilo_firme('public.avans', 'klijent');
select zastita.administratorska('root.vd_trigger');
select zastita.administratorska('root.vd_trigger_link');
