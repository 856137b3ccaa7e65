-- The demo's own menus leave P to the settings: Alt+O and Alt+M open them.
update root.meniji set naziv = 'Pr~ogram' where sifra = 1 and naziv = '~Program';
update root.meniji set naziv = 'Po~moć' where sifra = 2 and naziv = '~Pomoć';

-- The sales group (015, user PRODAJA, made with the demo documents) does not see the
-- administration: users, groups and menus are the administrators' work.
insert into root.korisnik_grupa_meni (grupa, meni, status) values ('015', 600, false)
on conflict (grupa, meni) do update set status = false;
