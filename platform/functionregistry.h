#pragma once

#include "platform/result.h"
#include "platform/value.h"

#include <QStringList>

namespace zpv {

// The caller's variables behind the arguments a script passed by reference (`f(@name)`);
// valid only while the call runs. Ordinary calls pass none (nullptr), so they pay nothing.
class ArgRefs
{
public:
    // Whether argument i (0-based) was passed by reference.
    virtual bool isRef(int i) const = 0;
    // Assigns the variable behind argument i at once; false when it was passed by value.
    virtual bool assign(int i, const Value &value) = 0;

protected:
    ~ArgRefs() = default;
};

// The C-linkage signature of every exported entry point of a deliverable.
using NativeFunction = void (*)(const Value *argv, int argc, Value *result, ArgRefs *refs) noexcept;

// Arguments of an entry point; a missing argument reads NIL, absent ones arrive as NIL.
class Args
{
public:
    Args(const Value *argv, int argc, ArgRefs *refs = nullptr)
        : m_argv(argv), m_argc(argc), m_refs(refs)
    {
    }
    int count() const { return m_argc; }
    const Value &operator[](int i) const { return i >= 0 && i < m_argc ? m_argv[i] : nilValue(); }
    std::span<const Value> span() const { return {m_argv, size_t(m_argc)}; }

    bool isByRef(int i) const { return m_refs && i >= 0 && i < m_argc && m_refs->isRef(i); }
    // Assigns the caller's variable passed as argument i by reference; false, and nothing
    // changed, for an argument passed by value. args[i] keeps the value it had at the call.
    bool assign(int i, const Value &value) const
    {
        return m_refs && i >= 0 && i < m_argc && m_refs->assign(i, value);
    }
    // For passing the references on (DllCall); nullptr when there are none.
    ArgRefs *refs() const { return m_refs; }

private:
    const Value *m_argv;
    int m_argc;
    ArgRefs *m_refs;
};

// Every function reachable by name: the run-time library, ARKON and every deliverable's entry
// points. Names are compared in upper case.
class PLATFORM_EXPORT FunctionRegistry
{
public:
    static void add(const char *deliverable, const char *name, NativeFunction fn);
    // A function by name alone; nullptr when two deliverables registered the name.
    static NativeFunction find(QStringView name);
    // A function of one deliverable.
    static NativeFunction find(QStringView deliverable, QStringView name);
    static QStringList names(QStringView deliverable = {});
    // Names registered by more than one deliverable, each as "NAME: A, B" (also written to the
    // event log when the second deliverable registers it).
    static QStringList clashes();
};

// Calls a native function with a span of arguments (and the variables behind those passed by
// reference, if any).
PLATFORM_EXPORT Value callNative(NativeFunction fn, std::span<const Value> args,
                                 ArgRefs *refs = nullptr);

// A library or function name of a menu row or a DllCall: trimmed, a trailing ".dll" dropped,
// then only letters, digits and "_". Empty when the name is not acceptable.
PLATFORM_EXPORT QString normalizeLibraryName(const QString &name);

// The folder the program loads deliverables from: lib/modules beside the executable's lib/,
// nothing else outside tests.
PLATFORM_EXPORT QString modulesDir();
// Tests only: the folder of the test deliverables (ZPV_TEST_MODULES_DIR of the build).
PLATFORM_EXPORT void setModulesDirForTest(const QString &dir);

// Loads a deliverable by name (once) from the modules folder; its functions register
// themselves as it loads. A name it registers that another deliverable has registered too is
// an error naming both (the deliverable stays loaded; its functions answer by library name).
PLATFORM_EXPORT Result<void> loadDeliverable(const QString &name);

// Finds (loading the deliverable when needed) and calls a function of a deliverable.
PLATFORM_EXPORT Result<NativeFunction> resolveFunction(const QString &library, const QString &function);
PLATFORM_EXPORT Result<Value> callByName(const QString &library, const QString &function,
                                         std::span<const Value> args, ArgRefs *refs = nullptr);

namespace detail {
struct PLATFORM_EXPORT Registrar
{
    Registrar(const char *deliverable, const char *name, NativeFunction fn)
    {
        FunctionRegistry::add(deliverable, name, fn);
    }
};
// Runs an entry point's body; no exception leaves it.
PLATFORM_EXPORT void invokeGuarded(const char *name, void (*body)(const Args &, Value &),
                                   const Value *argv, int argc, Value *result,
                                   ArgRefs *refs) noexcept;
} // namespace detail

} // namespace zpv

#if defined(_WIN32)
#  define ZPV_ENTRY_EXPORT __declspec(dllexport)
#else
#  define ZPV_ENTRY_EXPORT __attribute__((visibility("default")))
#endif

// Declares and registers an exported entry point of the deliverable being built:
//   ZPV_FUNCTION(PGEXEC) { result = ...args[0]...; }
#define ZPV_FUNCTION(NAME) \
    static void zpv_impl_##NAME(const ::zpv::Args &args, ::zpv::Value &result); \
    extern "C" ZPV_ENTRY_EXPORT void zpv_fn_##NAME(const ::zpv::Value *argv, int argc, \
                                                   ::zpv::Value *result, \
                                                   ::zpv::ArgRefs *refs) noexcept \
    { \
        ::zpv::detail::invokeGuarded(#NAME, &zpv_impl_##NAME, argv, argc, result, refs); \
    } \
    static const ::zpv::detail::Registrar zpv_registrar_##NAME(ZPV_DELIVERABLE, #NAME, \
                                                                &zpv_fn_##NAME); \
    static void zpv_impl_##NAME([[maybe_unused]] const ::zpv::Args &args, \
                                [[maybe_unused]] ::zpv::Value &result)
