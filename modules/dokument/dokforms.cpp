#include "modules/dokument/dokforms.h"

#include "modules/dokument/dokservices.h"

#include "db/pgquery.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "platform/script/script.h"

namespace zpv::dokument {

namespace {

const QStringList kForm = {
    QStringLiteral("select f.sifra, f.klasa, f.tip, f.naziv, f.dobefore, f.doafter, f.doinsert, "
                   "f.doupdate, f.dodelete, q.upit as dataset, q.sum_upit as sumdataset"),
    QStringLiteral("from (select * from qform where sifra=$1) f"),
    QStringLiteral("left outer join qquery q on q.sifra=f.ds;"),
};

const QStringList kFields = {
    QStringLiteral("select f.id as poredak,"),
    QStringLiteral("(k.class||k.name)::bpchar as name,"),
    QStringLiteral("case $2::text when 'F' then 'iif(bMode$\"I\",'||k.init||','||f.value||')'"),
    QStringLiteral("when 'A' then coalesce(f.value,k.init)"),
    QStringLiteral("else '' end::bpchar as value,"),
    QStringLiteral("coalesce(f.lookup,k.lookup,'')::bpchar as lookup,"),
    QStringLiteral("trim(coalesce(f.caption,k.caption,''))::bpchar as caption,"),
    QStringLiteral("trim(coalesce(f.message,k.message,''))::bpchar as message,"),
    QStringLiteral("trim(coalesce(f.helpstr,''))::bpchar as helpstr,"),
    QStringLiteral("trim(coalesce(f.picture,k.picture,''))::bpchar as picture,"),
    QStringLiteral("coalesce(f.dovalid,'')::bpchar as dovalid,"),
    QStringLiteral("coalesce(f.onfocusin,'')::bpchar as onfocusin,"),
    QStringLiteral("coalesce(f.onfocusout,'')::bpchar as onfocusout,"),
    QStringLiteral("f.disabled"),
    QStringLiteral("from (select * from qformdef where form=$1) f"),
    QStringLiteral("left outer join qklase k on k.class=f.class and k.name=f.name"),
    QStringLiteral("order by f.id;"),
};

// A field event script as a complete block of (bObj, bDlg); `empty` when there is none.
Value eventBlock(const Value &text, const QString &empty)
{
    const QString body = text.text().trimmed();
    if (body.isEmpty())
        return Value(empty);
    return Value(QStringLiteral("{|bObj,bDlg| ") + script::blockBody(body) + u'}');
}

} // namespace

Value formLoad(const QString &form, const QString &type)
{
    const QString tip = type.isEmpty() ? QStringLiteral("F") : type;
    TType record;
    if (auto r = shownRows(kForm, {form})) {
        record.setData(r->getData());
        PGCLOSE(r);
    }
    ValueList fields;
    if (auto r = shownRows(kFields, {form, tip})) {
        for (r->goTop(); !r->eof(); r->skip()) {
            TType row;
            row.setData(r->getData());
            row.set(u"DoValid", eventBlock(row.get(u"DoValid"), QStringLiteral("{|| .T.}")));
            row.set(u"OnFocusIn", eventBlock(row.get(u"OnFocusIn"), QStringLiteral("{|| NIL}")));
            row.set(u"OnFocusOut", eventBlock(row.get(u"OnFocusOut"), QStringLiteral("{|| NIL}")));
            fields.push_back(row.getData());
        }
        PGCLOSE(r);
    }
    record.set(u"Detalji", Value::array(std::move(fields)));
    return record.getData();
}

} // namespace zpv::dokument
