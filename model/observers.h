#pragma once
// The observers a model object tells of its changes, each known by the id add returned.

#include <functional>
#include <utility>
#include <vector>

namespace qx {

template <typename... Args>
class ObserverList {
public:
    using Observer = std::function<void(Args...)>;

    int add(Observer observer)
    {
        const int id = nextId_++;
        observers_.emplace_back(id, std::move(observer));
        return id;
    }

    void remove(int id)
    {
        std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
    }

    // A copy is told, so an observer may unsubscribe while being told.
    void notify(const Args&... args) const
    {
        const auto observers = observers_;
        for (const auto& entry : observers)
            entry.second(args...);
    }

private:
    std::vector<std::pair<int, Observer>> observers_;
    int nextId_ = 1;
};

}  // namespace qx
