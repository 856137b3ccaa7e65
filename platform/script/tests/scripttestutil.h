#pragma once

#include "platform/dyn.h"
#include "platform/errorhandler.h"
#include "platform/script/script.h"
#include "platform/value.h"

#include <QHash>
#include <QTest>

#include <cmath>


namespace scripttest {

// Same kind and content; numbers within rounding noise; arrays element by element.
inline bool sameValue(const zpv::Value &a, const zpv::Value &b)
{
    if (a.kind() != b.kind())
        return false;
    if (a.isNumber())
        return std::fabs(a.number() - b.number()) < 1e-9;
    if (a.isArray()) {
        if (a.size() != b.size())
            return false;
        for (int i = 0; i < a.size(); ++i) {
            if (!sameValue(a.at(i), b.at(i)))
                return false;
        }
        return true;
    }
    return a.identical(b);
}

inline QString show(const zpv::Value &v)
{
    if (v.isArray()) {
        QStringList items;
        for (int i = 0; i < v.size(); ++i)
            items << show(v.at(i));
        return u'{' + items.join(u',') + u'}';
    }
    return QString(QChar(v.valType())) + u':' + v.toDisplayString();
}

// A C++ object scripts reach through the reflection interface: members by name (created on
// assignment), the methods Add(a, b) and Fail(), and a Child object.
class TestObject : public zpv::Dyn
{
public:
    QString className() const override { return QStringLiteral("TTest"); }
    bool getMember(QStringView name, zpv::Value &out) const override
    {
        const QString key = name.toString().toUpper();
        if (key == u"CHILD" && m_child) {
            out = zpv::Value(zpv::ObjectPtr(m_child));
            return true;
        }
        if (!m_members.contains(key))
            return false;
        out = m_members.value(key);
        return true;
    }
    bool setMember(QStringView name, const zpv::Value &value) override
    {
        m_members.insert(name.toString().toUpper(), value);
        return true;
    }
    bool callMethod(QStringView name, std::span<const zpv::Value> args,
                    zpv::Value &result) override
    {
        if (zpv::sameName(name, u"Add")) {
            double sum = 0;
            for (const auto &a : args)
                sum += a.number();
            result = zpv::Value(sum);
            return true;
        }
        if (zpv::sameName(name, u"Fail")) {
            zpv::ErrorInfo info;
            info.description = QStringLiteral("Metod nije uspeo");
            info.operation = QStringLiteral("TTest:Fail");
            throw zpv::ScriptError(info);
        }
        return false;
    }

    std::shared_ptr<TestObject> m_child;
    QHash<QString, zpv::Value> m_members;
};

// Records every error raised while it lives and answers with a fixed action.
class RecordingHandler
{
public:
    explicit RecordingHandler(zpv::ErrorAction action = zpv::ErrorAction::Default)
        : m_scope([this, action](const zpv::ErrorInfo &info) {
              errors.push_back(info);
              return action;
          })
    {
    }
    std::vector<zpv::ErrorInfo> errors;
    QString first() const
    {
        return errors.empty() ? QString() : errors.front().description + u' ' + errors.front().operation;
    }

private:
    zpv::ScopedErrorHandler m_scope;
};

// Evaluates a text and checks it gives `expected` without raising any error.
inline void verifyEvaluates(const QString &text, const zpv::Value &expected)
{
    RecordingHandler handler;
    zpv::Result<zpv::Value> r = zpv::script::evaluate(text);
    QVERIFY2(r.ok(), qPrintable(r.error().message));
    QVERIFY2(handler.errors.empty(), qPrintable(handler.first()));
    QVERIFY2(sameValue(r.value(), expected),
             qPrintable(show(r.value()) + QStringLiteral(" expected ") + show(expected)));
}

} // namespace scripttest
