#pragma once

#include "modules/prenix/orders/virmanfajl.h"

namespace zpv::prenix {

// The field rules the order files share. A value that does not fit its field is not cut or
// shifted: the first such value is kept as the error and the writer gives up the file.
class VirmanPolja
{
public:
    explicit VirmanPolja(const Nalogodavac &firm) : m_firm(firm) {}

    // Bank code, account number and control number left-padded with "0" to 3, 13 and 2;
    // digits only, the control number the account's MOD 97 one. `order` names the order in
    // the error, none the paying account.
    QStringList racunDelovi(const QString &text, const Virman *order);
    QString racun(const QString &text, const Virman *order) { return racunDelovi(text, order).join(QString()); }
    QString racunCrte(const QString &text, const Virman *order) { return racunDelovi(text, order).join(u'-'); }
    // An amount in hundredths, zero-padded to `width` digits: rounded, or with any fraction of
    // a hundredth dropped.
    QString stotine(double amount, int width, const Virman *order, bool dropFraction = false);
    // A count zero-padded to `width` digits.
    QString broj(qint64 count, int width);
    // A code or reference padded with blanks to `width`; longer (trailing blanks aside) it is
    // refused: a cut reference pays the wrong invoice, a longer one moves every later field.
    QString tacno(const QString &text, int width, const Virman &order, const QString &name);
    // The first value of the orders or the firm that holds a character no file may carry: a
    // control character (it ends or splits a line), for PostBank also ";" and "=" (they end
    // a field and start another).
    void znakovi(const QList<Virman> &orders, bool postBank);
    // The first order whose payee's reference goes under model 97 (payment codes 24x and 25x)
    // and fails its control: the bank refuses it, and a payment it let through would be lost.
    void model97(const QList<Virman> &orders);

    const Nalogodavac &firm() const { return m_firm; }
    bool ok() const { return m_error.message.isEmpty(); }
    const Error &error() const { return m_error; }

private:
    void fail(const Virman *order, const QString &what);

    Nalogodavac m_firm;
    Error m_error;
};

// Padded on the right with blanks to `width`, cut when longer.
QString polje(const QString &text, int width);
// The payee's long name when it is not blank, else the name.
QString primalac(const Virman &v);
// "97" for payment codes beginning with 24 or 25, else `empty`.
QString model(const QString &plaSifra, const QString &empty);
// A reference of model 97: two control digits, then the reference; the control is 98 less the
// remainder of the reference followed by 00 divided by 97. Blanks and dashes do not count.
bool poziv97Ispravan(const QString &poziv);
// The date as yyyymmdd; blanks for no date.
QString datumTekst(const QDate &d);
// The amount with the two decimals of the column, "." before them.
QString iznosTekst(double amount);

Result<VirmanFajl> aikBank(const QList<Virman> &orders, VirmanPolja &f, bool soge);
Result<VirmanFajl> fxClient(const QList<Virman> &orders, VirmanPolja &f, bool office);
Result<VirmanFajl> halCom(const QList<Virman> &orders, VirmanPolja &f, const QString &schema, QDate today);
Result<VirmanFajl> postBank(const QList<Virman> &orders, VirmanPolja &f);

} // namespace zpv::prenix
