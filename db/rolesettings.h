#pragma once

// The settings a database's roles have in it (alter role ... in database ... set) belong to that
// database alone: create database ... template copies none of them. This query answers the
// statements that give a copy the original's: $1 the original's name, $2 the copy's; "" for none.

namespace zpv {

inline constexpr const char *roleSettingsSql = R"(
select pg_catalog.string_agg(pg_catalog.format('alter role %I in database %I set %I = %L;', r.rolname,
                                               $2::text, pg_catalog.split_part(c, '=', 1),
                                               pg_catalog.substr(c, pg_catalog.strpos(c, '=') + 1)), ' ')
  from pg_catalog.pg_db_role_setting s
  join pg_catalog.pg_database d on d.oid = s.setdatabase
  join pg_catalog.pg_roles r on r.oid = s.setrole,
       pg_catalog.unnest(s.setconfig) c
 where d.datname = $1)";

} // namespace zpv
