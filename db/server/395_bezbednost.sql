-- The stock a price change was first posted with belongs to the document's firm and kind, as
-- the change's lines do.
select zastita.pravilo_firme('@SHEMA.cpromet_stanje', 'kid', 'substr(dokid, 4, 3)');
