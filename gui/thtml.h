#pragma once

#include "gui/tdialog.h"
#include "gui/webview.h"

#include <memory>

class QLineEdit;

namespace zpv::gui {

class TIcon;

// "Web pregled": an address field, go / stop / print icons and the page. Non-modal; closing
// destroys it.
class MODINA_EXPORT THtml : public TDialog
{
    Q_OBJECT
public:
    explicit THtml(QWidget *owner = nullptr);
    ~THtml() override;
    // Shows the address in the field and navigates to it.
    void setUrl(const QString &address);
    QLineEdit *addressField() const { return m_edit; }
    WebView *view() const { return m_view.get(); }
    TIcon *goIcon() const { return m_go; }
    TIcon *stopIcon() const { return m_stop; }
    TIcon *printIcon() const { return m_print; }
    // The anchor entries of the controls: {control, {x, y codes}, {width, height codes}}.
    Value anchors() const;

    bool getMember(QStringView name, Value &out) const override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *m_edit;
    TIcon *m_go;
    TIcon *m_stop;
    TIcon *m_print;
    std::unique_ptr<WebView> m_view;
};

// URLGET(key): {title, address} of the settings row `key`, trimmed; an empty array when missing.
MODINA_EXPORT Value urlGet(const QString &key);
// URLVIEW(title, address or settings key, parent, owner): opens a new web view window centred
// on `parent` (none: the desktop); `owner` owns the window.
MODINA_EXPORT THtml *urlView(QString title, QString address, QWidget *owner = nullptr,
                             QWidget *parent = nullptr);

} // namespace zpv::gui
