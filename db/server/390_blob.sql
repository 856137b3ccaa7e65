-- Attachments of any record: one row per file, its bytes in a large object named by lo_oid.
-- The key (klijent, godina, dokid) is composed by the owner: a document (firm, year, dokid),
-- a user ('USR', '0000', code), a firm ('KLI'), a partner ('PAR'), an employee's photo ('RAD',
-- '0000', firm:employee).

create table root.arhiva (
    klijent char(3) not null,
    godina  char(4) not null,
    dokid   text not null,
    naziv   text,
    lo_oid  oid,
    sifra   int not null,
    tip     char(1),
    pripada int,
    poredak int,
    ext     char(3),
    info    text,
    oid     bigint not null default nextval('public.oid_seq') unique,
    unique (klijent, godina, dokid, sifra)
);

-- The next attachment number and display order of a key. The lock is held until the caller's
-- transaction ends, so two workstations adding to one key never take the same numbers.
create or replace function funkcije.arhiva_broj(p_klijent text, p_godina text, p_dokid text,
                                                out sifra int, out poredak int)
language plpgsql volatile as $$
begin
    perform pg_advisory_xact_lock(hashtext('arhiva'), hashtext(p_klijent || ':' || p_godina || ':' || p_dokid));
    select coalesce(max(a.sifra), 0) + 1, coalesce(max(a.poredak), 0) + 1
      into sifra, poredak
      from root.arhiva a
     where a.klijent = p_klijent and a.godina = p_godina and a.dokid = p_dokid;
end;
$$;

-- The viewer's frame page: "@OBJEKAT" becomes the extracted file's name.
insert into root.postavke (sifra, naziv, poredak, status)
values ('frame', 'Frame', 1, true)
on conflict (sifra) do nothing;

insert into root.postavke (sifra, pripada, naziv, poredak, status, sadrzaj)
values ('frame.blob', 'frame', 'Prikaz frejmovanog sadrzaja', 1, true,
        '<html><body><iframe src="@OBJEKAT" frameborder="0" scrolling="auto" style="overflow: hidden" height="100%" width="100%"></iframe></body></html>')
on conflict (sifra) do nothing;
