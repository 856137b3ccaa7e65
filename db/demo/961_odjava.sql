-- "Program > Odjava" logs out and asks that ("Odjava?"); closing the main window still asks
-- "Izlaz iz programa".
update root.meniji set interfejs = 'SysApp:App:Odjava()'
 where tip = 'B' and btrim(naziv) = 'Odjava' and btrim(interfejs) = 'SysApp:App:Izlaz()';
