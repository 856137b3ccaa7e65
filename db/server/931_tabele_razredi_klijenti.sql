-- The firm's objects (with their accounts) and its units' work places are edited in the firm's
-- dialog, the sales places there and in the settings (a group renamed carries into them), their
-- groups and the work places in the settings: written with those menus only.
insert into zastita.tabela_razred (tabela, redovi, razred, moduli, politika, razlog)
select 'root.' || t, '', 'modul', m, '', ''
  from (values ('magacini', '{KLIJENTI}'::text[]), ('klijenti_rad_mesta_oj', '{KLIJENTI}'),
               ('mp', '{KLIJENTI,POSTAVKE}'), ('mp_grupe', '{POSTAVKE}'),
               ('klijenti_rad_mesta', '{POSTAVKE}')) x (t, m)
on conflict do nothing;
