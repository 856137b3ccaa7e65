#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace zpv {

// An expected failure: the user's message (Serbian, shown as it stands) and a technical
// detail for the log (server text, path, dlerror()); the server's SQLSTATE when a statement
// failed there.
struct Error
{
    QString message;
    QString detail;
    QString sqlState;
};

// A value or an Error. std::expected would do, but it needs C++23.
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    const T &operator*() const & { return *m_value; }
    const T *operator->() const { return &*m_value; }
    const Error &error() const { return m_error; }

private:
    std::optional<T> m_value;
    Error m_error;
};

template<>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Error error) : m_ok(false), m_error(std::move(error)) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const Error &error() const { return m_error; }

private:
    bool m_ok = true;
    Error m_error;
};

inline Error makeError(QString message, QString detail = {})
{
    return Error{std::move(message), std::move(detail), {}};
}

} // namespace zpv
