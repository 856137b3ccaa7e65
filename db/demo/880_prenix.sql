-- The demo's own accounts (and the one public revenue account that had another) with their
-- right control numbers (MOD 97 of bank code and account number), so every payment-order file
-- can be written from them; the statement item paid to that account and the firms' invoices
-- name them as they are now.
-- The demo's orders under model 97 (payment codes 24x and 25x) get references that pass its
-- control, made from their numbers.
update posl2025.inp_izvod_stav i
   set tekuci = t.rn_banka || '-' || lpad(t.rn_racun, 13, '0') || '-' || funkcije.modul97(t.rn_banka || lpad(t.rn_racun, 13, '0'))
  from root.tekuci t
 where t.entitet in ('I', 'V') and t.tip = '0'
   and i.tekuci = t.rn_banka || '-' || lpad(t.rn_racun, 13, '0') || '-' || t.rn_kb
   and t.rn_kb is distinct from funkcije.modul97(t.rn_banka || lpad(t.rn_racun, 13, '0'));

update root.klijenti k
   set rb = t.rn_banka || '-' || t.rn_racun || '-' || funkcije.modul97(t.rn_banka || lpad(t.rn_racun, 13, '0'))
  from root.tekuci t
 where t.entitet = 'I' and t.tip = '0' and t.id = k.sifra
   and k.rb = t.rn_banka || '-' || t.rn_racun || '-' || t.rn_kb
   and t.rn_kb is distinct from funkcije.modul97(t.rn_banka || lpad(t.rn_racun, 13, '0'));

update root.tekuci set rn_kb = funkcije.modul97(rn_banka || lpad(rn_racun, 13, '0'))
 where entitet in ('I', 'V') and tip = '0' and rn_banka ~ '^[0-9]{3}$' and rn_racun ~ '^[0-9]{1,13}$'
   and rn_kb is distinct from funkcije.modul97(rn_banka || lpad(rn_racun, 13, '0'));

update posl2025.virmani set rac_poziv = rpad(funkcije.poziv97(rac_broj), 20)
 where kid = '001' and rac_broj in ('R-55/2025', 'Putni nalog 4');
