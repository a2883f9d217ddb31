#include "engine/ordered_walk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "engine/file_counter.h"
#include "engine/folder_scan.h"
#include "platform/folder_listing.h"

namespace ruvo {

namespace {

// Files a worker takes at once: fewer turns of the lock for small files.
constexpr std::size_t kBatch = 8;
// Places of the list read at a time, held as one folder.
constexpr std::size_t kChunk = 64;
constexpr auto kProgressEvery = std::chrono::milliseconds(100);
// A searched folder of the list is kept open until its last entry is handed
// out, as everything below it is opened from it: no more than these are
// listed ahead, whatever room the window has.
constexpr std::size_t kSearchesOpenAhead = 64;

struct Folder;

struct Node {
    enum class Kind : std::uint8_t { File, Folder, BrokenLink, Note };
    enum class State : std::uint8_t { Waiting, Taken, Ready };
    Kind kind = Kind::File;
    std::atomic<State> state{State::Ready};
    // Where the path below the searched folder starts.
    std::uint32_t below = 0;
    std::string path;
    CountedFile counted;
    // A file's share of the output, a note's text.
    std::string piece;
    // A folder's entries once listed; null when it could not be.
    std::unique_ptr<Folder> folder;
};

// What the output is told of a node; a folder that could be listed is
// gone through instead.
WalkItem::Kind ItemKindOf(Node::Kind kind)
{
    switch (kind) {
    case Node::Kind::File: return WalkItem::Kind::File;
    case Node::Kind::BrokenLink: return WalkItem::Kind::BrokenLink;
    case Node::Kind::Note: return WalkItem::Kind::Note;
    case Node::Kind::Folder: break;
    }
    return WalkItem::Kind::SkippedFolder;
}

struct Folder {
    std::unique_ptr<Node[]> children;
    std::size_t count = 0;
    // The first child still waiting for a worker.
    std::size_t next = 0;
    // Its place in the output: the number of its piece of the list, then
    // the child's index at every level from there.
    std::vector<std::uint64_t> key;
    // The searched folder it is in or is, opened by its path, from which
    // everything below it is opened; null for a piece of the list.
    const FolderHandle* root = nullptr;
    // A searched folder's own.
    FolderHandle own;

    bool Waiting(std::size_t k) const { return children[k].state.load() == Node::State::Waiting; }
    std::size_t NextWaiting(std::size_t from) const
    {
        while (from < count && !Waiting(from)) ++from;
        return from;
    }
};

// Orders folders by the place of their next waiting child in the output,
// so that workers always take the earliest work there is.
struct EarlierNext {
    bool operator()(const Folder* a, const Folder* b) const
    {
        const std::size_t common = std::min(a->key.size(), b->key.size());
        for (std::size_t k = 0; k < common; ++k) {
            if (a->key[k] != b->key[k]) return a->key[k] < b->key[k];
        }
        if (a->key.size() == b->key.size()) return a->next < b->next;
        // One lies inside the other: compare the outer one's next child with
        // the branch that leads to the inner one.
        if (a->key.size() < b->key.size()) return a->next <= b->key[common];
        return a->key[common] < b->next;
    }
};

class Walk {
public:
    Walk(const WalkRoots& roots, const WalkSettings& settings);
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    void StartWorkers(const ThreadStarter& start);
    bool HandOut(const std::function<bool(const WalkItem&)>& take, const WalkProgress& progress);

private:
    struct Tools {
        explicit Tools(CountingRules rules) : counter(rules) {}
        FileCounter counter;
        FileCounts counts;
        std::vector<SearchedEntry> found;
        FolderListing listing;
    };
    struct Task {
        Node* first = nullptr;
        std::size_t count = 0;
        // The folder they are found in; a folder to list, its index there.
        Folder* in = nullptr;
        std::size_t index = 0;
        bool list = false;
    };

    bool TakeTask(std::unique_lock<std::mutex>& guard, Task& task, bool worker);
    void ReadAhead();
    void StartWorker();
    void MoreHandsIfNeeded();
    void RunTask(const Task& task, Tools& tools);
    void List(const Task& task, Tools& tools);
    std::unique_ptr<Folder> FolderOf(std::vector<SearchedEntry>& found, const Node& owner, const Task& task);
    void Found(Node& node, Node::Kind kind);
    void Place(Folder* folder);
    void MarkReady(Node& node);
    void Work(Tools& tools);
    void WaitFor(Node& node, const WalkProgress& progress);
    void ShowProgressNowAndThen(const WalkProgress& progress);
    void Free(Node& owner);
    void FreePiece();

    const WalkSettings& settings_;
    const WalkRoots& roots_;
    // The list as read and not yet handed out, a piece at a time: only the
    // calling thread reads it and frees them.
    std::deque<std::unique_ptr<Folder>> pieces_;
    std::uint64_t piecesRead_ = 0;
    std::size_t readAhead_ = 0;
    bool readThrough_ = false;
    std::mutex lock_;
    std::condition_variable work_;
    std::condition_variable ready_;
    std::set<Folder*, EarlierNext> fileTasks_;
    std::set<Folder*, EarlierNext> listTasks_;
    std::size_t listing_ = 0;
    // Entries of listed folders not yet handed out; the list's own are
    // held by readAhead_.
    std::size_t alive_ = 0;
    // Under the lock, for the workers: nothing more will come of the list.
    bool listDone_ = false;
    std::size_t searchesOpen_ = 0;
    bool stopped_ = false;
    std::atomic<Node*> wanted_{nullptr};
    std::atomic<std::size_t> done_{0};
    std::atomic<std::size_t> found_{0};
    // Workers start as work comes that none is free to take, up to the
    // jobs asked for: a small run starts few threads whatever -j says.
    const ThreadStarter* start_ = nullptr;
    bool startFailed_ = false;
    std::size_t idle_ = 0;
    std::atomic<std::size_t> started_{0};
    std::vector<std::unique_ptr<Tools>> tools_;
    std::vector<std::thread> workers_;
    // This thread's own, for when it does the work itself.
    std::unique_ptr<Tools> ownTools_;
    std::chrono::steady_clock::time_point shown_ = std::chrono::steady_clock::now();
};

Walk::Walk(const WalkRoots& roots, const WalkSettings& settings) : settings_(settings), roots_(roots) {}

// On the calling thread, between items: the list is read a piece at a time
// while less than a window of it waits to be handed out.
void Walk::ReadAhead()
{
    while (!readThrough_ && readAhead_ < settings_.window) {
        auto piece = std::make_unique<Folder>();
        piece->children = std::make_unique<Node[]>(kChunk);
        WalkRoot root;
        while (piece->count < kChunk && roots_(root)) {
            Node& node = piece->children[piece->count++];
            node.path = std::move(root.path);
            switch (root.kind) {
            case WalkRoot::Kind::File: Found(node, Node::Kind::File); break;
            case WalkRoot::Kind::Folder:
                Found(node, Node::Kind::Folder);
                node.below = static_cast<std::uint32_t>(JoinPath(node.path, "").size());
                break;
            case WalkRoot::Kind::Note:
                Found(node, root.brokenLink ? Node::Kind::BrokenLink : Node::Kind::Note);
                node.piece = std::move(root.note);
                node.counted.error = std::move(root.unreached);
                break;
            }
            root = {};
        }
        readThrough_ = piece->count < kChunk;
        readAhead_ += piece->count;
        piece->key = {piecesRead_++};
        piece->next = piece->NextWaiting(0);
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (piece->count > 0) Place(piece.get());
            listDone_ = readThrough_;
        }
        // The workers wake one another while there is work.
        if (readThrough_) {
            work_.notify_all();
        } else {
            work_.notify_one();
        }
        if (piece->count > 0) pieces_.push_back(std::move(piece));
    }
}

Walk::~Walk()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopped_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void Walk::StartWorkers(const ThreadStarter& start)
{
    // One job: this thread does the work when its turn comes, which spares
    // a switch between two threads for every file.
    if (settings_.jobs <= 1) return;
    start_ = &start;
    std::lock_guard<std::mutex> guard(lock_);
    StartWorker();
}

// Under the lock. A worker's buffers are taken before it starts, so that
// running out of memory or threads ends the starting and never a worker;
// those that started do all the work, and with none this thread does it.
void Walk::StartWorker()
{
    if (stopped_ || startFailed_ || started_.load() >= settings_.jobs) return;
    const bool started = StartUpTo(1, [this] {
        Tools& own = *tools_.emplace_back(std::make_unique<Tools>(settings_.rules));
        workers_.push_back((*start_)([this, &own] { Work(own); }));
    }) == 1;
    if (started) {
        ++started_;
        return;
    }
    startFailed_ = true;
    if (tools_.size() > workers_.size()) tools_.pop_back();
}

// A folder waits to be listed, a file to be counted when the walk counts;
// the rest is ready as it is found.
void Walk::Found(Node& node, Node::Kind kind)
{
    node.kind = kind;
    const bool work = kind == Node::Kind::Folder || (kind == Node::Kind::File && settings_.count);
    node.state = work ? Node::State::Waiting : Node::State::Ready;
    if (kind == Node::Kind::File) ++found_;
}

void Walk::Place(Folder* folder)
{
    if (folder->next >= folder->count) return;
    const bool file = folder->children[folder->next].kind == Node::Kind::File;
    (file ? fileTasks_ : listTasks_).insert(folder);
}

bool Walk::TakeTask(std::unique_lock<std::mutex>& guard, Task& task, bool worker)
{
    for (;;) {
        if (stopped_) return false;
        Folder* files = fileTasks_.empty() ? nullptr : *fileTasks_.begin();
        Folder* lists = listTasks_.empty() ? nullptr : *listTasks_.begin();
        // A folder is listed ahead only while the window has room, but the
        // one the output waits for always is.
        const bool fromList = lists != nullptr && lists->root == nullptr;
        const bool room = alive_ < settings_.window && (!fromList || searchesOpen_ < kSearchesOpenAhead);
        const bool mayList = lists != nullptr && (room || &lists->children[lists->next] == wanted_.load());
        if (mayList && (files == nullptr || EarlierNext{}(lists, files))) {
            listTasks_.erase(listTasks_.begin());
            task = {&lists->children[lists->next], 1, lists, lists->next, true};
            task.first->state = Node::State::Taken;
            if (fromList) ++searchesOpen_;
            lists->next = lists->NextWaiting(lists->next + 1);
            Place(lists);
            ++listing_;
            MoreHandsIfNeeded();
            return true;
        }
        if (files != nullptr) {
            fileTasks_.erase(fileTasks_.begin());
            task = {&files->children[files->next], 0, files, 0, false};
            std::size_t k = files->next;
            for (; k < files->count && task.count < kBatch && files->Waiting(k) &&
                   files->children[k].kind == Node::Kind::File;
                 ++k, ++task.count) {
                files->children[k].state = Node::State::Taken;
            }
            files->next = files->NextWaiting(k);
            Place(files);
            MoreHandsIfNeeded();
            return true;
        }
        // Nothing to take and no listing under way that could bring more;
        // a worker also waits for more of the list.
        if (lists == nullptr && listing_ == 0 && (listDone_ || !worker)) return false;
        ++idle_;
        work_.wait(guard);
        --idle_;
    }
}

// Under the lock, after a task is taken: work is left for another worker,
// an idle one woken or else one more started. One at a time: a piece of
// the list wakes no more workers than it has work for.
void Walk::MoreHandsIfNeeded()
{
    if (fileTasks_.empty() && listTasks_.empty()) return;
    if (idle_ > 0) {
        work_.notify_one();
    } else if (start_ != nullptr) {
        StartWorker();
    }
}

void Walk::MarkReady(Node& node)
{
    node.state.store(Node::State::Ready);
    // Under the lock, so that the output cannot miss the signal between
    // looking at the state and going to sleep.
    if (wanted_.load() == &node) {
        { std::lock_guard<std::mutex> guard(lock_); }
        ready_.notify_one();
    }
}

void Walk::RunTask(const Task& task, Tools& tools)
{
    if (task.list) {
        List(task, tools);
        return;
    }
    const FolderHandle* root = task.in->root;
    for (std::size_t k = 0; k < task.count; ++k) {
        Node& node = task.first[k];
        if (root != nullptr) {
            const PathBelow found{*root, node.below};
            CountInto(tools.counter, tools.counts, node.path, node.counted, &found);
        } else {
            CountInto(tools.counter, tools.counts, node.path, node.counted);
        }
        if (settings_.shape) settings_.shape(node.path, node.counted, node.piece);
        ++done_;
        MarkReady(node);
    }
}

std::unique_ptr<Folder> Walk::FolderOf(std::vector<SearchedEntry>& found, const Node& owner, const Task& task)
{
    auto folder = std::make_unique<Folder>();
    folder->count = found.size();
    folder->children = std::make_unique<Node[]>(found.size());
    folder->key = task.in->key;
    folder->key.push_back(task.index);
    for (std::size_t k = 0; k < found.size(); ++k) {
        Node& node = folder->children[k];
        node.path = std::move(found[k].path);
        node.below = owner.below;
        switch (found[k].kind) {
        case SearchedEntry::Kind::File: Found(node, Node::Kind::File); break;
        case SearchedEntry::Kind::Folder: Found(node, Node::Kind::Folder); break;
        case SearchedEntry::Kind::BrokenLink:
            Found(node, Node::Kind::BrokenLink);
            node.counted.error = std::move(found[k].error);
            break;
        }
    }
    folder->next = folder->NextWaiting(0);
    return folder;
}

void Walk::List(const Task& task, Tools& tools)
{
    Node& node = *task.first;
    LeaveOut leaveOut;
    if (settings_.leaveOut) {
        leaveOut = [this, below = node.below](const std::string& path, bool folder) {
            return settings_.leaveOut(std::string_view(path).substr(below), folder);
        };
    }
    tools.found.clear();
    // A folder found by the search is opened from the searched folder,
    // never through a link put in place of one listed before.
    const FolderHandle* root = task.in->root;
    std::unique_ptr<Folder> folder;
    {
        FolderHandle opened;
        const bool open = root != nullptr ? OpenFolderBelow(*root, node.path, node.below, opened, node.counted.error)
                                          : OpenFolder(node.path, opened, node.counted.error);
        if (open && ListSearchedEntries(opened, node.path, settings_.rules, leaveOut, settings_.keepLanguage, true,
                                        tools.listing, tools.found, node.counted.error)) {
            folder = FolderOf(tools.found, node, task);
            if (root == nullptr) {
                folder->own = std::move(opened);
                root = &folder->own;
            }
            folder->root = root;
        }
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        --listing_;
        if (task.in->root == nullptr && !folder) --searchesOpen_;
        if (folder) {
            alive_ += folder->count;
            Place(folder.get());
        }
        node.folder = std::move(folder);
        node.state = Node::State::Ready;
    }
    work_.notify_all();
    if (wanted_.load() == &node) ready_.notify_one();
}

void Walk::Work(Tools& tools)
{
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> guard(lock_);
            if (!TakeTask(guard, task, true)) return;
        }
        RunTask(task, tools);
    }
}

void Walk::ShowProgressNowAndThen(const WalkProgress& progress)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - shown_ < kProgressEvery) return;
    shown_ = now;
    progress(done_.load(), found_.load());
}

void Walk::WaitFor(Node& node, const WalkProgress& progress)
{
    if (node.state.load() == Node::State::Ready) return;
    if (started_.load() == 0) {
        if (!ownTools_) ownTools_ = std::make_unique<Tools>(settings_.rules);
        // Everything before this node is handed out, so the earliest work
        // there is starts with it.
        while (node.state.load() != Node::State::Ready) {
            Task task;
            {
                std::unique_lock<std::mutex> guard(lock_);
                wanted_.store(&node);
                if (!TakeTask(guard, task, false)) break;
            }
            RunTask(task, *ownTools_);
            ShowProgressNowAndThen(progress);
        }
        wanted_.store(nullptr);
        return;
    }
    std::unique_lock<std::mutex> guard(lock_);
    wanted_.store(&node);
    // A listing held back by the window may go now.
    if (node.state.load() == Node::State::Waiting) work_.notify_all();
    while (node.state.load() != Node::State::Ready) {
        if (ready_.wait_for(guard, kProgressEvery) == std::cv_status::timeout) {
            guard.unlock();
            ShowProgressNowAndThen(progress);
            guard.lock();
        }
    }
    wanted_.store(nullptr);
}

void Walk::Free(Node& owner)
{
    const std::size_t freed = owner.folder->count;
    const bool searched = owner.folder->own.IsOpen();
    owner.folder.reset();
    bool opened = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        opened = (alive_ >= settings_.window && alive_ - freed < settings_.window) ||
                 (searched && searchesOpen_ == kSearchesOpenAhead);
        alive_ -= freed;
        if (searched) --searchesOpen_;
    }
    if (opened) work_.notify_all();
}

void Walk::FreePiece()
{
    readAhead_ -= pieces_.front()->count;
    pieces_.pop_front();
}

bool Walk::HandOut(const std::function<bool(const WalkItem&)>& take, const WalkProgress& progress)
{
    struct Frame {
        Folder* folder;
        Node* owner;  // null for a piece of the list
        std::size_t index;
    };
    std::vector<Frame> frames;
    for (;;) {
        ReadAhead();
        if (frames.empty()) {
            if (pieces_.empty()) break;
            frames.push_back({pieces_.front().get(), nullptr, 0});
        }
        Frame& frame = frames.back();
        if (frame.index == frame.folder->count) {
            if (frame.owner != nullptr) {
                Free(*frame.owner);
            } else {
                FreePiece();
            }
            frames.pop_back();
            continue;
        }
        Node& node = frame.folder->children[frame.index++];
        WaitFor(node, progress);
        if (node.kind == Node::Kind::Folder && node.folder) {
            frames.push_back({node.folder.get(), &node, 0});
        } else if (!take({ItemKindOf(node.kind), node.path, node.counted, node.piece})) {
            return false;
        }
        ShowProgressNowAndThen(progress);
    }
    progress(done_.load(), found_.load());
    return true;
}

}  // namespace

bool WalkAndCount(const WalkRoots& roots, const WalkSettings& settings,
                  const std::function<bool(const WalkItem& item)>& take, const WalkProgress& progress,
                  const ThreadStarter& start)
{
    Walk walk(roots, settings);
    walk.StartWorkers(start);
    return walk.HandOut(take, progress);
}

}  // namespace ruvo
