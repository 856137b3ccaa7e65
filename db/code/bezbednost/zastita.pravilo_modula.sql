-- zpvdb: function zastita.pravilo_modula(text,text[])
-- A table of the modules named: a user whose group's menu refuses every one of them neither
-- reads nor writes it.
create or replace function zastita.pravilo_modula(p_tabela text, p_moduli text[])
 returns void
 language plpgsql
 set search_path to 'pg_catalog', 'pg_temp'
as $function$
begin
    insert into zastita.pravilo_modul (tabela, moduli) values (p_tabela, p_moduli)
    on conflict (tabela) do update set moduli = excluded.moduli;
    perform zastita.primeni();
end;
$function$;
revoke all on function zastita.pravilo_modula(text,text[]) from public;
