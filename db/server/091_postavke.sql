-- The work places belong to a firm.
select zastita.pravilo_firme('root.klijenti_rad_mesta', 'klijent');
