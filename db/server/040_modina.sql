-- Tables of the data browsers: the grids' colour schemes and the states list.

create table root.qbrwcolor (
    sifra text primary key,
    pan_bg int[] not null,
    hdr_bg int[] not null,
    hdr_fg int[] not null,
    fut_bg int[] not null,
    fut_fg int[] not null,
    dat_bg int[] not null,
    dat_ex int[] not null,
    dat_fg int[] not null,
    sel_bg int[] not null,
    sel_fg int[] not null
);

-- The schemes the forms name; a name without a row gets the grid's built-in colours.
insert into root.qbrwcolor (sifra, pan_bg, hdr_bg, hdr_fg, fut_bg, fut_fg, dat_bg, dat_ex, dat_fg,
                            sel_bg, sel_fg) values
    ('DEFAULT', '{192,192,192}', '{192,192,192}', '{0,0,0}', '{192,192,192}', '{0,0,0}',
     '{255,255,255}', '{255,255,255}', '{0,0,0}', '{173,181,206}', '{0,0,0}'),
    ('GRAY', '{212,208,200}', '{160,160,160}', '{255,255,255}', '{212,208,200}', '{0,0,0}',
     '{240,240,240}', '{255,255,255}', '{0,0,0}', '{128,128,128}', '{255,255,255}'),
    ('BLUE', '{200,210,230}', '{70,100,160}', '{255,255,255}', '{200,210,230}', '{0,0,80}',
     '{225,233,248}', '{255,255,255}', '{0,0,80}', '{70,100,160}', '{255,255,255}'),
    ('RED', '{230,205,205}', '{160,40,40}', '{255,255,255}', '{230,205,205}', '{80,0,0}',
     '{250,228,228}', '{255,255,255}', '{80,0,0}', '{190,70,70}', '{255,255,255}'),
    ('MAGENTA', '{230,205,230}', '{140,40,140}', '{255,255,255}', '{230,205,230}', '{70,0,70}',
     '{248,228,248}', '{255,255,255}', '{70,0,70}', '{170,80,170}', '{255,255,255}');

create table root.adr_drzave (
    sifra char(3) primary key,
    naziv text
);

insert into root.adr_drzave (sifra, naziv) values
    ('688', 'Srbija'),
    ('070', 'Bosna i Hercegovina'),
    ('191', 'Hrvatska'),
    ('499', 'Crna Gora'),
    ('807', 'Severna Makedonija'),
    ('705', 'Slovenija');
