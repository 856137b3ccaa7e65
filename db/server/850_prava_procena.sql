-- zpvdb: needs bezbednost/zastita.primeni.sql
-- The firm and kind rules of the policies written so that the planner can estimate them: the
-- firm list against the column itself (its statistics answer how many rows pass; "is true"
-- keeps the list out of the index conditions) and the kind rule as a case that folds to its
-- one test. The rows each user sees are the same.
update zastita.pravilo
   set uslov = regexp_replace(uslov, '([a-z_]+)::text = any \(zastita\.uslov_firme\(\)\)',
                              '(\1 = any (zastita.uslov_firme()::bpchar[])) is true', 'g')
 where uslov ~ '[a-z_]+::text = any \(zastita\.uslov_firme\(\)\)';
update zastita.pravilo
   set uslov = regexp_replace(uslov,
                              'coalesce\(zastita\.uslov_sve_vrste\(\), \(\((.*?)\)::bpchar = any '
                              '\(zastita\.uslov_vrste_izuzete\(\)\)\) <> zastita\.uslov_vrste_sve\(\)\)',
                              'case when zastita.uslov_sve_vrste() is not null then zastita.uslov_sve_vrste() '
                              'when zastita.uslov_vrste_sve() then (\1)::bpchar <> all (zastita.uslov_vrste_izuzete()) '
                              'when not zastita.uslov_vrste_sve() then (\1)::bpchar = any (zastita.uslov_vrste_izuzete()) '
                              'end', 'g')
 where uslov like '%coalesce(zastita.uslov_sve_vrste(), %';
select zastita.primeni();
