// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ledger.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/calculator.h"
#include "engine/operation_table.h"
#include "engine/stable_sort_few.h"

namespace korvan {

namespace {

// One entry, as typed.
struct InputRecord {
    int number = 0;
    InputLabel label;
    std::string valueText;
    std::string uncertaintyText;
    double value = 0;
    double sigma = 0;
    // Its place among the shares that sharesOf is summing, while sumVisit is that
    // sum's: a slot of its own costs less than a map from inputs to places at every
    // budget.
    mutable std::size_t sharePlace = 0;
    mutable std::uint64_t sumVisit = 0;
};

struct FoldedShare {
    std::shared_ptr<const InputRecord> input;
    ScaledDouble share;
};

// Records are numbered as they are made; a key's operands were made before it, so
// the numbers order any set of records from operands to results.
std::uint64_t nextSerial = 1;
std::uint64_t nextVisit = 1;

bool samePair(double value, double sigma, double stateValue, double stateSigma) {
    return std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(stateValue) &&
           std::bit_cast<std::uint64_t>(sigma) == std::bit_cast<std::uint64_t>(stateSigma);
}

}  // namespace

struct Ledger::Record {
    enum class Kind : std::uint8_t {
        Constant,    // a pair without uncertainty that no input made: 0 ± 0 at the start
        Input,       // one entry
        Key,         // a key applied to the records of its operands
        Folded,      // a long chain of keys, worked out once
        Unfollowed,  // a pair the ledger could not follow
    };

    // Laid out tightly: a long chain holds one record a key.
    Kind kind = Kind::Constant;
    bool radians = false;      // Key
    std::uint32_t weight = 1;  // records below, repeats counted, at most kFoldAfter + 1
    std::uint64_t serial = nextSerial++;
    double value = 0;
    double sigma = 0;
    const OperationEntry* key = nullptr;  // Key
    ScaledDouble ofY;                     // Key: the factors of its rule
    ScaledDouble ofX;
    Entry y;  // Key of two operands
    Entry x;  // Key of one or two
    // Input: its InputRecord; Folded: its std::vector<FoldedShare>; Unfollowed: its
    // reason, one of the kNoBudget texts, owned by none.
    std::shared_ptr<const void> payload;

    // Worked out when first asked for, then kept: records never change.
    mutable std::unique_ptr<const Interval> range;
    mutable ScaledDouble coefficient;
    mutable std::uint64_t visit = 0;

    const InputRecord& input() const { return *static_cast<const InputRecord*>(payload.get()); }
    const std::vector<FoldedShare>& shares() const {
        return *static_cast<const std::vector<FoldedShare>*>(payload.get());
    }
    const char* reason() const { return static_cast<const char*>(payload.get()); }
    std::shared_ptr<const InputRecord> inputEntry() const {
        return std::static_pointer_cast<const InputRecord>(payload);
    }

    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    // A chain of records is let go one by one, not by a recursion as deep as the chain.
    ~Record() {
        std::vector<Entry> dying;
        const auto release = [&dying](Entry& operand) {
            if (operand && operand.use_count() == 1) dying.push_back(std::move(operand));
            operand.reset();
        };
        release(y);
        release(x);
        while (!dying.empty()) {
            Entry last = std::move(dying.back());
            dying.pop_back();
            auto& record = const_cast<Record&>(*last);
            release(record.y);
            release(record.x);
        }
    }
};

namespace {

using Record = Ledger::Record;
using Entry = Ledger::Entry;

// Every key makes a record, and long chains of them live as long as the values do,
// so records come from a free list of blocks of one size rather than from malloc,
// which would search a heap fragmented by them at every key. Blocks are reused,
// never given back: the ledger's memory stays at its peak.
template <typename T>
struct RecordAllocator {
    using value_type = T;

    RecordAllocator() = default;
    template <typename U>
    RecordAllocator(const RecordAllocator<U>&) {}  // NOLINT: rebinding is implicit

    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        std::vector<void*>& blocks = freeBlocks();
        if (blocks.empty()) {
            constexpr std::size_t kBlocksAtOnce = 256;
            auto* chunk = static_cast<T*>(::operator new(sizeof(T) * kBlocksAtOnce));
            for (std::size_t i = kBlocksAtOnce; i > 0; --i) blocks.push_back(chunk + i - 1);
        }
        void* block = blocks.back();
        blocks.pop_back();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t n) {
        if (n != 1) return std::allocator<T>().deallocate(block, n);
        freeBlocks().push_back(block);
    }
    template <typename U>
    bool operator==(const RecordAllocator<U>&) const {
        return true;
    }

private:
    // Never destroyed, so that records let go after it at exit still find it.
    static std::vector<void*>& freeBlocks() {
        static auto* const blocks = new std::vector<void*>();
        return *blocks;
    }
};

std::shared_ptr<Record> newRecord() {
    return std::allocate_shared<Record>(RecordAllocator<Record>());
}

Entry constantRecord(double value, double sigma) {
    auto record = newRecord();
    record->value = value;
    record->sigma = sigma;
    return record;
}

Entry unfollowedRecord(double value, double sigma, std::string_view reason) {
    auto record = newRecord();
    record->kind = Record::Kind::Unfollowed;
    record->value = value;
    record->sigma = sigma;
    // The kNoBudget texts end in a NUL and live as long as the program.
    record->payload = std::shared_ptr<const void>(std::shared_ptr<const void>(), reason.data());
    return record;
}

// The records below root, each once, from root down to the inputs. `descend` says
// whether to look below a record.
template <typename Descend>
std::vector<const Record*> recordsBelow(const Record& root, Descend descend) {
    const std::uint64_t visit = nextVisit++;
    // A record's weight counts the records below it (repeats too), so room for that
    // many, up to a bound, spares the vectors their growing.
    const std::size_t room = std::min<std::size_t>(root.weight, 1024);
    std::vector<const Record*> found;
    std::vector<const Record*> pending;
    found.reserve(room);
    pending.reserve(room);
    pending.push_back(&root);
    root.visit = visit;
    while (!pending.empty()) {
        const Record* record = pending.back();
        pending.pop_back();
        found.push_back(record);
        if (record->kind != Record::Kind::Key || !descend(*record)) continue;
        for (const Entry& operand : {record->y, record->x}) {
            if (operand && operand->visit != visit) {
                operand->visit = visit;
                pending.push_back(operand.get());
            }
        }
    }
    return found;
}

// Each input's share of root's uncertainty: the coefficient of root in root is 1,
// and a key hands its coefficient times its factor to each operand, results before
// operands, so every path from root to an input is summed once.
std::vector<FoldedShare> sharesOf(const Record& root) {
    std::vector<const Record*> records = recordsBelow(root, [](const Record& record) {
        return record.sigma != 0;  // a record without uncertainty passes on no share
    });
    std::sort(records.begin(), records.end(),
              [](const Record* a, const Record* b) { return a->serial > b->serial; });
    for (const Record* record : records) record->coefficient = ScaledDouble();
    root.coefficient = ScaledDouble(1);

    std::vector<FoldedShare> shares;
    shares.reserve(std::min<std::size_t>(records.size(), 64));  // inputs are among the records
    const std::uint64_t sum = nextVisit++;
    const auto add = [&](const std::shared_ptr<const InputRecord>& input, ScaledDouble share) {
        if (input->sumVisit != sum) {
            input->sumVisit = sum;
            input->sharePlace = shares.size();
            shares.push_back({input, ScaledDouble()});
        }
        shares[input->sharePlace].share += share;
    };
    for (const Record* record : records) {
        const ScaledDouble coefficient = record->coefficient;
        if (coefficient.isZero() || record->sigma == 0) continue;
        switch (record->kind) {
            case Record::Kind::Key:
                if (record->y && record->y->sigma != 0)
                    record->y->coefficient += coefficient * record->ofY;
                if (record->x && record->x->sigma != 0)
                    record->x->coefficient += coefficient * record->ofX;
                break;
            case Record::Kind::Input:
                add(record->inputEntry(), coefficient * ScaledDouble(record->input().sigma));
                break;
            case Record::Kind::Folded:
                for (const FoldedShare& folded : record->shares())
                    add(folded.input, coefficient * folded.share);
                break;
            case Record::Kind::Constant:
            case Record::Kind::Unfollowed: break;
        }
    }
    return shares;
}

Interval ownRange(const Record& record) {
    switch (record.kind) {
        case Record::Kind::Constant: return PointInterval(record.value);
        case Record::Kind::Input:
            return EnteredInterval(record.input().valueText, record.input().uncertaintyText,
                                   record.input().value, record.input().sigma);
        case Record::Kind::Key: {
            static const Interval kNone = PointInterval(0);
            return record.key->image(record.y ? *record.y->range : kNone,
                                     record.x ? *record.x->range : kNone, record.radians);
        }
        case Record::Kind::Folded:
        case Record::Kind::Unfollowed: break;
    }
    return BrokenInterval(record.kind == Record::Kind::Unfollowed ? record.reason() : "");
}

// The range of root, working out first those of the records below it that have
// none yet, operands before results.
const Interval& rangeOf(const Record& root) {
    if (root.range) return *root.range;
    std::vector<const Record*> records =
        recordsBelow(root, [](const Record& record) { return !record.range; });
    std::sort(records.begin(), records.end(),
              [](const Record* a, const Record* b) { return a->serial < b->serial; });
    for (const Record* record : records)
        if (!record->range) record->range = std::make_unique<const Interval>(ownRange(*record));
    return *root.range;
}

Entry folded(const Record& chain) {
    auto record = newRecord();
    record->kind = Record::Kind::Folded;
    record->value = chain.value;
    record->sigma = chain.sigma;
    record->payload = std::make_shared<const std::vector<FoldedShare>>(sharesOf(chain));
    record->range = std::make_unique<const Interval>(rangeOf(chain));
    return record;
}

}  // namespace

namespace {

// Where a pair lies in Ledger::pairs_ and in a CalcState, from its start.
constexpr std::size_t kLevelSigmas = kStackLevels;
constexpr std::size_t kRegisterValues = 2 * kStackLevels;
constexpr std::size_t kRegisterSigmas = 2 * kStackLevels + kRegisters;
static_assert(offsetof(CalcState, StackValue) == 0 &&
              offsetof(CalcState, StackError) == kLevelSigmas * sizeof(double) &&
              offsetof(CalcState, MemValue) == kRegisterValues * sizeof(double) &&
              offsetof(CalcState, MemError) == kRegisterSigmas * sizeof(double));

}  // namespace

Ledger::Ledger() {
    levels_.fill(constantRecord(0, 0));
    registers_.fill(levels_[0]);
}

void Ledger::lift() {
    std::move(levels_.begin() + 1, levels_.end(), levels_.begin());
    for (const std::size_t start : {std::size_t{0}, kLevelSigmas}) {
        const auto first = pairs_.begin() + static_cast<std::ptrdiff_t>(start);
        std::copy(first + 1, first + kStackLevels, first);
    }
}

void Ledger::drop() {
    std::move_backward(levels_.begin(), levels_.end() - 1, levels_.end());
    levels_[0] = levels_[1];
    for (const std::size_t start : {std::size_t{0}, kLevelSigmas}) {
        const auto first = pairs_.begin() + static_cast<std::ptrdiff_t>(start);
        std::copy_backward(first, first + kStackLevels - 1, first + kStackLevels);
        first[0] = first[1];
    }
}

void Ledger::setLevel(int level, Entry entry) {
    const auto i = static_cast<std::size_t>(level);
    levels_[i] = std::move(entry);
    pairs_[i] = levels_[i]->value;
    pairs_[kLevelSigmas + i] = levels_[i]->sigma;
}

void Ledger::setRegister(int registerIndex, Entry entry) {
    const auto i = static_cast<std::size_t>(registerIndex);
    registers_[i] = std::move(entry);
    pairs_[kRegisterValues + i] = registers_[i]->value;
    pairs_[kRegisterSigmas + i] = registers_[i]->sigma;
}

void Ledger::entered(const InputLabel& label, std::string_view valueText,
                     std::string_view uncertaintyText, double value, double sigma) {
    // From the records' free list too: a sheet enters a few numbers at every row.
    auto input = std::allocate_shared<InputRecord>(RecordAllocator<InputRecord>());
    input->number = nextInput_++;
    input->label = label;
    input->valueText = valueText;
    input->uncertaintyText = uncertaintyText;
    input->value = value;
    input->sigma = sigma;
    auto record = newRecord();
    record->kind = Record::Kind::Input;
    record->value = value;
    record->sigma = sigma;
    record->payload = std::move(input);
    lift();
    setLevel(kLevelX, std::move(record));
}

Ledger::Entry Ledger::keyRecord(const OperationEntry& key, const Factors& factors, bool radians,
                                const Entry& y, const Entry& x, double value, double sigma) {
    for (const Entry& operand : {y, x})
        if (operand && operand->kind == Record::Kind::Unfollowed)
            return unfollowedRecord(value, sigma, operand->reason());
    auto record = newRecord();
    record->kind = Record::Kind::Key;
    record->value = value;
    record->sigma = sigma;
    record->key = &key;
    record->ofY = factors.ofY;
    record->ofX = factors.ofX;
    record->radians = radians;
    record->y = y;
    record->x = x;
    std::uint32_t weight = 1;
    for (const Entry& operand : {y, x})
        if (operand) weight += operand->weight;
    record->weight = std::min(weight, kFoldAfter + 1);
    if (record->weight > kFoldAfter) return folded(*record);
    return record;
}

void Ledger::pressed(void (Calculator::*operation)(), const CalcState& found,
                     const CalcState& now) {
    if (operation == &Calculator::Stack_Down) return drop();
    if (operation == &Calculator::Stack_Swap) {
        Entry y = levels_[kLevelY];
        setLevel(kLevelY, levels_[kLevelX]);
        setLevel(kLevelX, std::move(y));
        return;
    }
    const auto key =
        std::find_if(std::begin(kOperationTable), std::end(kOperationTable),
                     [operation](const OperationEntry& entry) { return entry.run == operation; });
    if (key == std::end(kOperationTable)) return;  // follow() catches what it changed
    const KeyOperands operands{found.StackValue[kLevelY], found.StackError[kLevelY],
                               found.StackValue[kLevelX], found.StackError[kLevelX],
                               found.RadianMode != 0};
    const double value = now.StackValue[kLevelX];
    const double sigma = now.StackError[kLevelX];
    Factors factors = key->factors(operands, sigma);
    if (key->operands == Operands::YAndX)
        factors = ledger_rules::FollowingStoredSigma(factors, operands, sigma);
    switch (key->operands) {
        case Operands::None:
            lift();
            setLevel(kLevelX,
                     keyRecord(*key, factors, operands.radians, nullptr, nullptr, value, sigma));
            break;
        case Operands::X:
            if (factors.keptX) break;
            setLevel(kLevelX, keyRecord(*key, factors, operands.radians, nullptr, levels_[kLevelX],
                                        value, sigma));
            break;
        case Operands::YAndX:
            setLevel(kLevelY, keyRecord(*key, factors, operands.radians, levels_[kLevelY],
                                        levels_[kLevelX], value, sigma));
            drop();
            break;
    }
}

void Ledger::stored(int registerIndex) {
    if (registerIndex >= 0 && registerIndex < kRegisters)
        setRegister(registerIndex, levels_[kLevelX]);
}

void Ledger::recalled(int registerIndex) {
    if (registerIndex < 0 || registerIndex >= kRegisters) return;
    lift();
    setLevel(kLevelX, registers_[static_cast<std::size_t>(registerIndex)]);
}

void Ledger::follow(const CalcState& state, std::string_view reason) {
    // Bit for bit, as samePair compares.
    if (std::memcmp(pairs_.data(), &state, sizeof pairs_) == 0) return;
    const auto check = [reason](Entry& entry, double value, double sigma) {
        if (samePair(entry->value, entry->sigma, value, sigma)) return;
        entry = sigma == 0 && reason != kNoBudgetAfterFault
                    ? constantRecord(value, sigma)
                    : unfollowedRecord(value, sigma, reason);
    };
    for (std::size_t i = 0; i < levels_.size(); ++i)
        check(levels_[i], state.StackValue[i], state.StackError[i]);
    for (std::size_t i = 0; i < registers_.size(); ++i)
        check(registers_[i], state.MemValue[i], state.MemError[i]);
    std::memcpy(pairs_.data(), &state, sizeof pairs_);
}

Budget BudgetOf(const Ledger::Entry& entry, bool withRange) {
    Budget budget;
    budget.value = entry->value;
    budget.uncertainty = entry->sigma;
    if (entry->kind == Record::Kind::Unfollowed) {
        budget.missing = entry->reason();
        return budget;
    }
    double whole = 0;
    const std::vector<FoldedShare> shares = sharesOf(*entry);
    budget.shares.reserve(shares.size());
    for (const FoldedShare& share : shares) {
        if (share.input->sigma == 0) continue;
        const double amount = share.share.toDouble();
        budget.shares.push_back({share.input->number, share.input->label, amount});
        whole += amount;
    }
    // The shares add up to σ within a few roundings, and within a unit of σ's last
    // place each where σ lies below the normal doubles and was rounded there. Where
    // they do not (a factor on the way is not a number), none is better than wrong
    // ones.
    const double sigma = entry->sigma;
    const double slack = 1e-6 * sigma + static_cast<double>(budget.shares.size() + 1) *
                                            std::numeric_limits<double>::denorm_min();
    if (std::isfinite(sigma) && !(std::fabs(whole - sigma) <= slack)) {
        budget.shares.clear();
        budget.missing = kNoBudgetSharesDoNotAddUp;
        return budget;
    }
    budget.known = true;
    StableSortFew(budget.shares.begin(), budget.shares.end(),
                  [](const BudgetShare& a, const BudgetShare& b) {
                      return a.share != b.share ? a.share > b.share : a.input < b.input;
                  });
    if (!withRange) return budget;
    const Interval& range = rangeOf(*entry);
    budget.range = {LowAsDouble(range), HighAsDouble(range), std::string(range.breaks)};
    return budget;
}

Budget Ledger::budgetOfLevel(int level, bool withRange) const {
    return BudgetOf(levels_[static_cast<std::size_t>(std::clamp(level, 0, kStackLevels - 1))],
                    withRange);
}

Budget Ledger::budgetOfRegister(int registerIndex) const {
    return BudgetOf(
        registers_[static_cast<std::size_t>(std::clamp(registerIndex, 0, kRegisters - 1))]);
}

}  // namespace korvan
