-- Attachments of a firm's documents and of the firm itself are the firm's; those of users,
-- partners and employees' photos (keyed by their own registers) are everyone's who reads them.
insert into zastita.pravilo (tabela, uslov)
values ('root.arhiva',
        'case when klijent = ''KLI'' then dokid = any ((select zastita.firme())::text[]) '
        'when klijent in (''USR'', ''PAR'', ''RAD'') then true '
        'else klijent::text = any ((select zastita.firme())::text[]) end')
on conflict (tabela) do update set uslov = excluded.uslov;
select zastita.primeni();
