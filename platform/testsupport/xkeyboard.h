#pragma once

// Keys pressed (and the mouse clicked) on the X server as a keyboard and a mouse do (the XTEST
// extension), for tests that run under Xvfb: the events reach the program through the server,
// its input focus and the platform plugin, as a user's do. Xlib and the XTEST library are
// loaded by name, so nothing is needed at build time.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLibrary>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThread>

namespace zpv::test {

class XKeyboard
{
public:
    XKeyboard()
    {
        m_x11.setFileNameAndVersion(QStringLiteral("X11"), 6);
        m_xtst.setFileNameAndVersion(QStringLiteral("Xtst"), 6);
        if (!m_x11.load() || !m_xtst.load()) {
            m_error = m_x11.errorString() + u' ' + m_xtst.errorString();
            return;
        }
        openDisplay = reinterpret_cast<OpenDisplay>(m_x11.resolve("XOpenDisplay"));
        closeDisplay = reinterpret_cast<CloseDisplay>(m_x11.resolve("XCloseDisplay"));
        stringToKeysym = reinterpret_cast<StringToKeysym>(m_x11.resolve("XStringToKeysym"));
        keysymToKeycode = reinterpret_cast<KeysymToKeycode>(m_x11.resolve("XKeysymToKeycode"));
        flush = reinterpret_cast<Flush>(m_x11.resolve("XFlush"));
        sync = reinterpret_cast<Sync>(m_x11.resolve("XSync"));
        queryTree = reinterpret_cast<QueryTree>(m_x11.resolve("XQueryTree"));
        fetchName = reinterpret_cast<FetchName>(m_x11.resolve("XFetchName"));
        xfree = reinterpret_cast<Free>(m_x11.resolve("XFree"));
        defaultRoot = reinterpret_cast<DefaultRoot>(m_x11.resolve("XDefaultRootWindow"));
        getGeometry = reinterpret_cast<GetGeometry>(m_x11.resolve("XGetGeometry"));
        fakeKey = reinterpret_cast<FakeKey>(m_xtst.resolve("XTestFakeKeyEvent"));
        fakeMotion = reinterpret_cast<FakeMotion>(m_xtst.resolve("XTestFakeMotionEvent"));
        fakeButton = reinterpret_cast<FakeButton>(m_xtst.resolve("XTestFakeButtonEvent"));
        if (!openDisplay || !closeDisplay || !stringToKeysym || !keysymToKeycode || !flush || !sync
            || !queryTree || !fetchName || !xfree || !defaultRoot || !getGeometry || !fakeKey
            || !fakeMotion || !fakeButton) {
            m_error = QStringLiteral("Xlib or XTEST lacks a function");
            return;
        }
        m_display = openDisplay(nullptr);
        if (!m_display)
            m_error = QStringLiteral("no X display (DISPLAY=%1)").arg(qEnvironmentVariable("DISPLAY"));
    }
    ~XKeyboard()
    {
        if (m_display)
            closeDisplay(m_display);
    }
    XKeyboard(const XKeyboard &) = delete;
    XKeyboard &operator=(const XKeyboard &) = delete;

    bool ok() const { return m_display != nullptr; }
    QString error() const { return m_error; }

    // One key by its X name ("Up", "Tab", "Return", "a", "5"), with the modifiers held
    // ("Alt_L", "Shift_L", "Control_L"); the events of this process are handled meanwhile.
    bool press(const QString &key, const QStringList &held = {})
    {
        for (const QString &m : held) {
            if (!send(m, true))
                return false;
        }
        const bool done = send(key, true) && send(key, false);
        for (auto it = held.crbegin(); it != held.crend(); ++it)
            send(*it, false);
        settle();
        return done;
    }

    // Digits, letters and the few signs a date or a name needs, one key each.
    bool type(const QString &text)
    {
        for (const QChar c : text) {
            const QString name = c == u'.' ? QStringLiteral("period")
                                 : c == u' ' ? QStringLiteral("space")
                                 : c == u'-' ? QStringLiteral("minus")
                                             : QString(c);
            const bool shifted = c.isUpper();
            if (!press(shifted ? name.toLower() : name, shifted ? QStringList{QStringLiteral("Shift_L")} : QStringList{}))
                return false;
        }
        return true;
    }

    // The titles of the top-level windows on the display, of every program.
    QStringList windowTitles()
    {
        QStringList out;
        forEachWindow([&out](unsigned long, const QString &title) {
            out << title;
            return false;
        });
        return out;
    }

    // Where the top-level window of that title stands on the screen (no window manager: the
    // window is the drawing area); empty when there is none.
    QRect windowRect(const QString &title)
    {
        QRect found;
        forEachWindow([&](unsigned long w, const QString &t) {
            if (t != title)
                return false;
            unsigned long root = 0;
            int x = 0, y = 0;
            unsigned int width = 0, height = 0, border = 0, depth = 0;
            if (getGeometry(m_display, w, &root, &x, &y, &width, &height, &border, &depth))
                found = QRect(x, y, int(width), int(height));
            return true;
        });
        return found;
    }

    // A left click at a point of the screen.
    void click(const QPoint &at)
    {
        fakeMotion(m_display, -1, at.x(), at.y(), 0);
        fakeButton(m_display, 1, 1, 0);
        fakeButton(m_display, 1, 0, 0);
        sync(m_display, 0);
        settle();
    }

    // Handles this process's events for a short while, so that a key has reached its window.
    static void settle(int ms = 60)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
    }

private:
    // Calls `visit` with each titled top-level window until it answers true.
    template<typename Visit>
    void forEachWindow(Visit visit)
    {
        unsigned long root = defaultRoot(m_display), parent = 0;
        unsigned long *children = nullptr;
        unsigned int count = 0;
        if (!queryTree(m_display, root, &root, &parent, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i) {
            char *name = nullptr;
            if (!fetchName(m_display, children[i], &name) || !name)
                continue;
            const QString title = QString::fromUtf8(name);
            xfree(name);
            if (visit(children[i], title))
                break;
        }
        if (children)
            xfree(children);
    }

    bool send(const QString &key, bool down)
    {
        const unsigned long sym = stringToKeysym(key.toLatin1().constData());
        if (sym == 0) {
            m_error = QStringLiteral("no X key named ") + key;
            return false;
        }
        const unsigned char code = keysymToKeycode(m_display, sym);
        if (code == 0) {
            m_error = QStringLiteral("no key code for ") + key;
            return false;
        }
        fakeKey(m_display, code, down ? 1 : 0, 0);
        sync(m_display, 0);
        return true;
    }

    using Display = void;
    using OpenDisplay = Display *(*)(const char *);
    using CloseDisplay = int (*)(Display *);
    using StringToKeysym = unsigned long (*)(const char *);
    using KeysymToKeycode = unsigned char (*)(Display *, unsigned long);
    using Flush = int (*)(Display *);
    using Sync = int (*)(Display *, int);
    using QueryTree = int (*)(Display *, unsigned long, unsigned long *, unsigned long *, unsigned long **,
                              unsigned int *);
    using FetchName = int (*)(Display *, unsigned long, char **);
    using Free = int (*)(void *);
    using DefaultRoot = unsigned long (*)(Display *);
    using GetGeometry = int (*)(Display *, unsigned long, unsigned long *, int *, int *, unsigned int *,
                                unsigned int *, unsigned int *, unsigned int *);
    using FakeKey = int (*)(Display *, unsigned int, int, unsigned long);
    using FakeMotion = int (*)(Display *, int, int, int, unsigned long);
    using FakeButton = int (*)(Display *, unsigned int, int, unsigned long);

    QLibrary m_x11;
    QLibrary m_xtst;
    QString m_error;
    Display *m_display = nullptr;
    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    StringToKeysym stringToKeysym = nullptr;
    KeysymToKeycode keysymToKeycode = nullptr;
    Flush flush = nullptr;
    Sync sync = nullptr;
    QueryTree queryTree = nullptr;
    FetchName fetchName = nullptr;
    Free xfree = nullptr;
    DefaultRoot defaultRoot = nullptr;
    GetGeometry getGeometry = nullptr;
    FakeKey fakeKey = nullptr;
    FakeMotion fakeMotion = nullptr;
    FakeButton fakeButton = nullptr;
};

} // namespace zpv::test
