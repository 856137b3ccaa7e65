-- Documents and everything of a document are the firm's and the kind's: a line's kind is the
-- middle of its document id (place, kind, number). The kinds' forms, browse columns and
-- actions hold scripts: administrators' data.
select zastita.pravilo_firme('@SHEMA.dokument', 'kid', 'vd');
select zastita.pravilo_firme('@SHEMA.' || t, 'kid', 'substr(dokid, 4, 3)')
from unnest(array['rpromet', 'fpromet', 'kpromet', 'vpromet', 'cpromet', 'gknjiga',
                  'pdvnalog']) t;
select zastita.pravilo_firme('public.tts', 'klijent', 'vd');
select zastita.administratorska(t::regclass)
from unnest(array['root.vd_vid', 'root.qakcije', 'root.qform', 'root.qformdef', 'root.qklase',
                  'root.qquery']) t;
