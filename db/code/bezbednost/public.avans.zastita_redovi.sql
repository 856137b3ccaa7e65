-- zpvdb: trigger zastita_redovi on public.avans
drop trigger if exists zastita_redovi on public.avans;
create trigger zastita_redovi before insert or delete or update on public.avans for each row execute function zastita.pisanje_redova();
