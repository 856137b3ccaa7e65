-- zpvdb: trigger artikli_org_sifra on root.artikli_org
drop trigger if exists artikli_org_sifra on root.artikli_org;
create trigger artikli_org_sifra before insert on root.artikli_org for each row execute function funkcije.sifra_dodeli('2', '98', 'maska');
