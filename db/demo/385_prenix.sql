-- The demo's outgoing invoices are enabled for the typed CSV export.
insert into root.vd_export (sifra, status) values ('200', true) on conflict (sifra) do nothing;
