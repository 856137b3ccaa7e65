-- The firm's service-customer tables are the firm's.
select zastita.pravilo_firme('root.' || t, 'klijent')
from unnest(array['komitenti_tip', 'komitenti_obelezje', 'komitenti_fakture', 'komitenti_objekti',
                  'komitenti_usluge']) t;

-- A customer's bank account is his firm's: entity 'K' names the owner as firm ':' customer.
-- Added to the rule tekuci already has, so the other entities keep theirs.
update zastita.pravilo
set uslov = '(' || uslov || ') and (entitet <> ''K'' or '
            'pg_catalog.split_part(id, '':'', 1) = any ((select zastita.firme())::text[]))'
where tabela = 'root.tekuci';
select zastita.primeni();
