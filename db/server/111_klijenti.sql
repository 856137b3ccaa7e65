-- A firm's work places by unit, its operators and its contacts are the firm's.
select zastita.pravilo_firme('root.' || t, 'klijent')
from unnest(array['klijenti_rad_mesta_oj', 'klijenti_rad_oper']) t;
select zastita.pravilo_firme_entitet('root.kontakti');
