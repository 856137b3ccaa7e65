-- Statement rows and register receipts belong to their firm; a statement row names its
-- document's kind in its id.
select zastita.pravilo_firme('@SHEMA.zpromet', 'kid', 'substr(dokid, 4, 3)');
select zastita.pravilo_firme('@SHEMA.kasa_dok', 'kid', 'vd');
