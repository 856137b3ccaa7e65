#include "platform/script/cycles.h"

#include "platform/script/stackguard.h"

#include <unordered_map>
#include <variant>

namespace zpv::script::detail {

namespace {

using Candidate = std::variant<std::weak_ptr<ValueList>, std::weak_ptr<Env>>;

struct Collector
{
    std::unordered_map<const void *, Candidate> candidates;
    long long pending = 0;  // stores and drops since the last pass
    long long lastWork = 0; // containers and references the last pass visited
};

thread_local Collector t_collector ZPV_SCRIPT_FAST_TLS; // checked at the end of every script

// A pass costs about as much as the graph it visits; it waits until this many times fewer
// stores and drops happened since the last one.
constexpr long long kWorkPerNote = 16;

bool isContainer(const Value &v)
{
    return v.isArray() || v.isBlock();
}

void remember(const void *key, Candidate c)
{
    ++t_collector.pending;
    auto [it, fresh] = t_collector.candidates.try_emplace(key, c);
    if (!fresh && std::visit([](const auto &w) { return w.expired(); }, it->second))
        it->second = std::move(c); // the address was reused by a new container
}

// One pass: a trial deletion over the graph the candidates reach.
class Pass
{
public:
    int run()
    {
        lockRoots();
        for (size_t i = 0; i < m_nodes.size(); ++i)
            visit(i);
        markLive();
        const int freed = release();
        t_collector.lastWork = (long long)m_nodes.size() + (long long)m_edges.size();
        return freed;
    }

private:
    enum class Kind { Array, Env, Block };
    struct GraphNode
    {
        Kind kind;
        void *ptr;
        long uses;         // references in all, ours included
        long internal = 0; // references from containers of this graph
        long held = 0;     // our own, as roots
        bool live = false;
        size_t firstEdge = 0;
        size_t edgeCount = 0;
    };

    size_t node(Kind kind, void *ptr, long uses)
    {
        auto [it, fresh] = m_index.try_emplace(ptr, m_nodes.size());
        if (fresh)
            m_nodes.push_back({kind, ptr, uses});
        return it->second;
    }

    void lockRoots()
    {
        auto &candidates = t_collector.candidates;
        for (auto it = candidates.begin(); it != candidates.end();) {
            bool alive = false;
            if (auto *a = std::get_if<std::weak_ptr<ValueList>>(&it->second)) {
                if (ArrayPtr p = a->lock()) {
                    m_rootArrays.push_back(std::move(p));
                    alive = true;
                }
            } else if (auto e = std::get<std::weak_ptr<Env>>(it->second).lock()) {
                m_rootEnvs.push_back(std::move(e));
                alive = true;
            }
            it = alive ? std::next(it) : candidates.erase(it);
        }
        // Counts are read only now that every hold of ours is taken.
        for (const ArrayPtr &a : m_rootArrays)
            ++m_nodes[node(Kind::Array, a.get(), a.use_count())].held;
        for (const auto &e : m_rootEnvs)
            ++m_nodes[node(Kind::Env, e.get(), e.use_count())].held;
    }

    void edgeTo(Kind kind, void *ptr, long uses)
    {
        const size_t target = node(kind, ptr, uses);
        ++m_nodes[target].internal;
        m_edges.push_back(target);
    }

    void edgeTo(const Value &v)
    {
        if (v.isArray()) {
            if (const ArrayPtr &a = v.arrayPtr())
                edgeTo(Kind::Array, a.get(), a.use_count());
        } else if (v.isBlock()) {
            // Other blocks (C++ callbacks) are opaque: what they hold counts as outside.
            const BlockPtr &b = v.block();
            if (auto *c = dynamic_cast<CompiledBlock *>(b.get()))
                edgeTo(Kind::Block, c, b.use_count());
        }
    }

    void visit(size_t i)
    {
        const size_t first = m_edges.size();
        const GraphNode n = m_nodes[i]; // m_nodes grows below
        switch (n.kind) {
        case Kind::Array:
            for (const Value &v : *static_cast<ValueList *>(n.ptr))
                edgeTo(v);
            break;
        case Kind::Env: {
            auto *env = static_cast<Env *>(n.ptr);
            for (const Value &v : env->slots)
                edgeTo(v);
            if (env->parent)
                edgeTo(Kind::Env, env->parent.get(), env->parent.use_count());
            break;
        }
        case Kind::Block:
            if (const auto &env = static_cast<CompiledBlock *>(n.ptr)->captured())
                edgeTo(Kind::Env, env.get(), env.use_count());
            break;
        }
        m_nodes[i].firstEdge = first;
        m_nodes[i].edgeCount = m_edges.size() - first;
    }

    // Referenced from outside the graph (a variable, C++ code, an object): live, with all it
    // reaches.
    void markLive()
    {
        std::vector<size_t> work;
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            GraphNode &n = m_nodes[i];
            if (n.uses - n.internal - n.held > 0) {
                n.live = true;
                work.push_back(i);
            }
        }
        while (!work.empty()) {
            const GraphNode &n = m_nodes[work.back()];
            work.pop_back();
            for (size_t e = n.firstEdge; e < n.firstEdge + n.edgeCount; ++e) {
                GraphNode &t = m_nodes[m_edges[e]];
                if (!t.live) {
                    t.live = true;
                    work.push_back(m_edges[e]);
                }
            }
        }
    }

    // Empties every garbage container first, then lets the contents go: each destructor then
    // finds its container empty, so nothing is freed recursively.
    int release()
    {
        std::vector<ValueList> values;
        std::vector<std::shared_ptr<Env>> envs;
        int freed = 0;
        for (const GraphNode &n : m_nodes) {
            if (n.live)
                continue;
            ++freed;
            switch (n.kind) {
            case Kind::Array: values.push_back(std::move(*static_cast<ValueList *>(n.ptr))); break;
            case Kind::Env: {
                auto *env = static_cast<Env *>(n.ptr);
                values.push_back(std::move(env->slots));
                envs.push_back(std::move(env->parent));
                break;
            }
            case Kind::Block: envs.push_back(static_cast<CompiledBlock *>(n.ptr)->takeCaptured()); break;
            }
        }
        m_rootArrays.clear();
        m_rootEnvs.clear();
        return freed;
    }

    std::vector<ArrayPtr> m_rootArrays;
    std::vector<std::shared_ptr<Env>> m_rootEnvs;
    std::vector<GraphNode> m_nodes;
    std::vector<size_t> m_edges;
    std::unordered_map<const void *, size_t> m_index;
};

} // namespace

void noteStore(const ArrayPtr &container, const Value &stored)
{
    if (container && isContainer(stored))
        remember(container.get(), std::weak_ptr<ValueList>(container));
}

void noteEscaped(const std::shared_ptr<Env> &env)
{
    remember(env.get(), std::weak_ptr<Env>(env));
}

void noteDropped(const Value &old)
{
    if (isContainer(old) && !t_collector.candidates.empty())
        ++t_collector.pending;
}

void collectIfDue()
{
    const Collector &c = t_collector;
    if (c.pending > 0 && c.pending * kWorkPerNote >= c.lastWork && !scriptRunning())
        collectCycles();
}

int collectCycles()
{
    t_collector.pending = 0;
    return Pass().run();
}

} // namespace zpv::script::detail
