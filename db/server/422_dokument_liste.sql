-- The goods document lists sum each document's lines. Walking the line key (kid, dokid,
-- dokstav) compares its char columns under the database's collation, converting both sides of
-- every comparison; an index of the two columns under "C" is walked without that (and is
-- smaller, one entry per document's lines): a month of 4,000 documents of twenty lines each
-- read its sums several times faster. Equality is the same under both collations.
select funkcije.ddl_sve_godine($ddl$
create index if not exists rpromet_dokid_c on @SHEMA.rpromet ((kid collate "C"), (dokid collate "C"));
$ddl$);

update root.qquery
   set upit = replace(upit, 'from rpromet r where r.kid=d.kid and r.dokid=d.dokid',
                      'from rpromet r where r.kid collate "C" = d.kid and r.dokid collate "C" = d.dokid')
 where sifra in ('DS_RUH', 'DS_RIH', 'DS_MPH');
