-- A firm's price terms and services of partners, its price list and its stock.
select zastita.pravilo_firme('root.' || t, 'klijent')
from unnest(array['partneri_uslovi', 'partneri_usluge']) t;
select zastita.pravilo_firme('root.cenovnik', 'kid');
select zastita.pravilo_firme('@SHEMA.lager', 'kid');
