-- The demo's firms get registration numbers whose check digit is right (the firm form and the
-- server refuse any other once a number is typed); a number a user has changed since is left.
update root.klijenti k set mb = n.mb
from (values ('001', '12345678', '12345674'), ('002', '87654321', '87654320'),
             ('003', '55667788', '55667780')) n (sifra, stari, mb)
where k.sifra = n.sifra and btrim(k.mb) = n.stari;
