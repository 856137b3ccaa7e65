-- zpvdb: trigger radnici_ugovori_izmena on root.radnici_ugovori
drop trigger if exists radnici_ugovori_izmena on root.radnici_ugovori;
create trigger radnici_ugovori_izmena before update of klijent, radnik, broj on root.radnici_ugovori for each row execute function funkcije.radnici_ugovori_izmena();
