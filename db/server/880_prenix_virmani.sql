-- What a VAT order was made from (the period and its figures), for the order list to show.
select funkcije.ddl_sve_godine($ddl$
alter table @SHEMA.virmani add column if not exists osnov text;
$ddl$);
