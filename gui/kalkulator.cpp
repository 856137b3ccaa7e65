#include "gui/kalkulator.h"

#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/value.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace zpv::gui {

Kalkulator::Kalkulator(QWidget *owner)
    : TDialog(owner, {}, QSize(220, 260), true)
{
    setWindowTitle(QStringLiteral("Kalkulator"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *grid = new QGridLayout(this);
    m_display = new QLineEdit(QStringLiteral("0"), this);
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setFont(platformFont(u"12.Courier New Bold"));
    m_display->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_display, 0, 0, 1, 4);
    const char *keys[] = {"7", "8", "9", "/", "4", "5", "6", "*", "1", "2", "3", "-",
                          "0", ".", "=", "+"};
    for (int i = 0; i < 16; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(keys[i]), this);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, b] { press(b->text()); });
        grid->addWidget(b, 1 + i / 4, i % 4);
    }
    auto *clear = new QPushButton(QStringLiteral("C"), this);
    clear->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, [this] { press(QStringLiteral("C")); });
    grid->addWidget(clear, 5, 0, 1, 4);
}

QString Kalkulator::display() const
{
    return m_display->text();
}

void Kalkulator::press(const QString &key)
{
    const QString shown = m_display->text();
    if (key == u"C") {
        m_acc = 0;
        m_op = QChar();
        m_fresh = true;
        m_display->setText(QStringLiteral("0"));
        return;
    }
    if (key.size() == 1 && (key.at(0).isDigit() || key == u".")) {
        if (key == u"." && !m_fresh && shown.contains(u'.'))
            return;
        m_display->setText(m_fresh ? (key == u"." ? QStringLiteral("0.") : key) : shown + key);
        m_fresh = false;
        return;
    }
    const double current = shown.toDouble();
    double result = current;
    if (!m_op.isNull() && !m_fresh) {
        switch (m_op.unicode()) {
        case '+': result = m_acc + current; break;
        case '-': result = m_acc - current; break;
        case '*': result = m_acc * current; break;
        case '/':
            if (current == 0) {
                m_display->setText(QStringLiteral("Greška"));
                m_op = QChar();
                m_fresh = true;
                return;
            }
            result = m_acc / current;
            break;
        }
    } else if (!m_op.isNull()) {
        result = m_acc;
    }
    // Binary fractions (0.1 + 0.2) would show their noise in the last digits.
    result = QString::number(result, 'g', 15).toDouble();
    m_display->setText(formatNumber(result));
    m_acc = result;
    m_op = key == u"=" ? QChar() : key.at(0);
    m_fresh = true;
}

void Kalkulator::keyPressEvent(QKeyEvent *event)
{
    const int code = platformKeyCode(event);
    if (code == key::Esc) {
        close();
        return;
    }
    if (code == key::Enter) {
        press(QStringLiteral("="));
        return;
    }
    if (code == key::Backspace || code == key::Delete) {
        press(QStringLiteral("C"));
        return;
    }
    const QString t = event->text();
    if (t.size() == 1 && QStringLiteral("0123456789.+-*/=").contains(t)) {
        press(t);
        return;
    }
    if (t == u",") {
        press(QStringLiteral("."));
        return;
    }
    TDialog::keyPressEvent(event);
}

Kalkulator *openCalculator(QWidget *owner)
{
    auto *calc = new Kalkulator(owner);
    calc->show();
    calc->activateWindow();
    return calc;
}

namespace {

class CalculatorKey final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            if (ke->key() == Qt::Key_F12 && ke->modifiers() == Qt::NoModifier && watched->isWidgetType()) {
                if (event->type() == QEvent::KeyPress) {
                    QWidget *w = static_cast<QWidget *>(watched)->window();
                    openCalculator(qobject_cast<Kalkulator *>(w) ? w->parentWidget() : w);
                }
                event->accept();
                return true;
            }
        }
        return false;
    }
};

} // namespace

void installCalculatorKey()
{
    static QPointer<CalculatorKey> filter;
    if (filter || !qApp)
        return;
    filter = new CalculatorKey(qApp);
    qApp->installEventFilter(filter);
}

} // namespace zpv::gui
