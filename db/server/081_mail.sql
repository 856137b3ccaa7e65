-- Mail: the per-firm mail identities of the users and the log of every sending attempt.

-- A user's sender account for one firm; the user dialogs maintain it.
create table if not exists root.korisnik_identitet (
    korisnik   char(2) not null,
    klijent    char(3) not null,
    acc_server char(50),
    acc_mail   char(50),
    acc_user   char(50),
    acc_pass   char(50),
    acc_port   int,
    acc_ssl    bool,
    primary key (korisnik, klijent)
);

-- One row per attempt that passed the checks; numbered per user inside the insert.
create table root.korisnik_act_mail (
    korisnik   char(2) not null,
    id         int not null,
    hid        char(20),
    mailclient text,
    posiljalac text,
    primalac   text,
    naslov     text,
    prilog     text,
    sadrzaj    text,
    status     bool,
    vreme      timestamp,
    primary key (korisnik, id)
);
