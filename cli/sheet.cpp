// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "cli/budget_by_name.h"
#include "cli/csv_reader.h"
#include "cli/fault_causes.h"
#include "cli/formula.h"
#include "cli/json_writer.h"
#include "cli/name_bindings.h"
#include "cli/number_words.h"
#include "cli/utf8.h"
#include "engine/budget_text.h"
#include "engine/panel.h"

namespace korvan::cli {

namespace {

// The length passed to EchoText when quoted() shows a header or a cell inside a problem.
constexpr std::size_t kEchoCharacters = 40;

// The window of one row: what its keys show is kept only as far as a sheet needs
// it, the Result text and the first problem, in the words -e prints it with.
class SheetScreen : public PanelFrontEnd {
public:
    // Overwritten by every showStack. Because runKeys holds refreshes and shows only the held one
    // at its end, writeRow reads the text of that final refresh.
    std::string result;
    // Only the first message of a row is kept: note and showErrorBox return once it is set, and
    // runKeys clears it before each row's keys.
    std::string problem;  // "" while nothing was shown
    // The key being pressed, which showErrorBox passes to FaultCause. runKeys sets it to null for
    // Enter and Swap keys.
    const OperationEntry* operation = nullptr;

    void showPlainMessage(std::string_view text) override { note("", text); }
    void showErrorMessage(std::string_view text) override { note("Error: ", text); }
    // The early return keeps a later box from adding its cause to an earlier message. A recognised
    // fault kind gives "Fault: <text> (<cause>)".
    void showErrorBox(std::string_view text) override {
        if (!problem.empty()) return;
        note("Fault: ", text);
        FaultKind kind{};
        if (FaultKindOfBox(text, kind)) problem += " (" + FaultCause(operation, kind) + ")";
    }
    void showStack(const StackLines&, std::string_view text) override { result.assign(text); }
    void showGauge(int, std::string_view) override {}
    void showMemory(int, std::string_view) override {}
    void showSpinner(Spinner) override {}
    void showSpinnerText(Spinner, std::string_view) override {}

private:
    // Prefixes kind to text, but only while no message has been kept for this row.
    void note(std::string_view kind, std::string_view text) {
        if (!problem.empty()) return;
        problem.assign(kind);
        problem += text;
    }
};

// One header cell and how the formula reads it.
struct Column {
    std::string name;      // as the header has it
    int uncertainty = -1;  // the column of u(name), or -1
    bool used = false;     // the formula names it
};

// Wraps the shortened text in double quotes for use inside problem messages.
std::string quoted(std::string_view text) {
    std::string shown(1, '"');
    shown += EchoText(text, kEchoCharacters);
    shown += '"';
    return shown;
}

// A header cell without the blanks around it: a spreadsheet keeps those typed
// after a separator ("m, d"), and no name holds them.
std::string_view withoutBlanks(std::string_view text) {
    // npos here means the cell is all blanks, which gives an empty name. Otherwise a last
    // non-blank also exists, so the length is at least 1: "  m \t" gives first 2, last 2, and so
    // "m".
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name inside "u(NAME)", or "".
std::string_view uncertaintyOf(std::string_view header) {
    // The size check needs at least one character between "u(" and ")". Inner blanks are trimmed:
    // "u( m )" gives "m", while "u( )" gives "".
    if (header.size() > 3 && header.substr(0, 2) == "u(" && header.back() == ')')
        return withoutBlanks(header.substr(2, header.size() - 3));
    return {};
}

// A column as a spreadsheet heads it: 0 -> "A", 25 -> "Z", 26 -> "AA".
std::string columnLetters(std::size_t column) {
    std::string letters;
    // This is bijective base 26: n starts one past the index, (n-1)%26 picks the letter and
    // (n-1)/26 is the rest. For example, column 27 gives n=28, so 27%26=1 -> 'B', then n=27/26=1
    // -> 'A', giving "AB".
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// to_chars without a format writes the shortest text that reads back to the same double.
// Infinities are spelled the way ReportText spells them.
void appendShortest(std::string& out, double number) {
    if (std::isinf(number)) {
        out += number < 0 ? "-inf" : "inf";
        return;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, number);
    out.append(text, written.ptr);
}

// Holds one sheet's state. start reads the header and compiles the formula once, then row is
// called for each data row and reuses the panel, the column vectors and the text buffers.
class SheetRun {
public:
    SheetRun(const SheetOptions& options, OutputStream& out, OutputStream& err,
             std::string_view inputName)
        : options_(options), out_(out), err_(err), inputName_(inputName) {}

    // The header and the formula; false with the problem written.
    bool start(const std::vector<std::string>& header, std::string_view formula);
    void row(const std::vector<std::string>& cells, std::uint64_t rowNumber);
    bool anyProblem() const { return rowsWithProblems_ != 0; }
    // Set by RunSheet before start and before any row is read.
    bool commaIsPoint = false;  // ';' or a tab separates: a cell's comma is its decimal mark

    // out_ is flushed first so that the rows already written come before the message when both
    // streams reach one place.
    void refuse(std::string_view problem) {
        out_.flush();
        err_.write("korvan-cli: ");
        err_.write(inputName_);
        err_.write(": ");
        err_.write(problem);
        err_.write('\n');
        err_.flush();
    }

private:
    std::string ambiguousName() const;
    bool readCell(std::size_t column, const std::vector<std::string>& cells, std::string& value,
                  std::string& uncertainty, std::string& problem);
    void runKeys();
    void namedShares();
    void writeRow(const std::vector<std::string>& cells, std::uint64_t rowNumber,
                  const std::string& problem);

    const SheetOptions& options_;
    OutputStream& out_;
    OutputStream& err_;
    std::string_view inputName_;
    std::vector<Column> columns_;
    Formula formula_;
    SheetScreen screen_;
    // Members are built in declaration order, so screen_ already exists when the panel is built
    // with it.
    Panel panel_{screen_};
    std::vector<std::size_t> shareColumns_;  // the named columns the formula uses
    std::vector<std::string> shares_;        // their percents in this row
    std::vector<double> parts_;              // this row's grouped shares, kept between rows
    InputLabel label_;
    std::vector<std::string> values_;  // by column, this row's field texts
    std::vector<std::string> uncertainties_;
    std::string cell_;
    std::string line_;
    std::uint64_t rowsWithProblems_ = 0;
    // row() resets it to 0, and 0 means the problem did not come from a key.
    std::size_t problemKeyColumn_ = 0;  // the formula's column of the key that met the problem
};

// Two columns that one name of the formula could mean, as the header row's
// problem, or "": two columns named alike, or two u(NAME) columns of one NAME. A
// name the formula does not use may be shared; those columns are carried along.
std::string SheetRun::ambiguousName() const {
    // Builds the message from the column letters. For example, columns 0 and 3 named "m" give "row
    // 1: columns A and D are both named "m", which the formula uses; rename one".
    const auto problem = [](std::size_t first, std::size_t second, const std::string& what,
                            std::string_view advice) {
        return "row 1: columns " + columnLetters(first) + " and " + columnLetters(second) + what +
               ", which the formula uses; " + std::string(advice);
    };
    // Only columns the formula uses are checked. For each one, a same-named twin is reported
    // first, and the second u(NAME) column is reported as soon as it is met. min and max keep the
    // letters in header order.
    for (std::size_t used = 0; used < columns_.size(); ++used) {
        if (!columns_[used].used) continue;
        const std::string& name = columns_[used].name;
        int uncertainty = -1;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (i != used && columns_[i].name == name)
                return problem(std::min(i, used), std::max(i, used),
                               " are both named " + quoted(name), "rename one");
            if (uncertaintyOf(columns_[i].name) != name) continue;
            if (uncertainty >= 0)
                return problem(static_cast<std::size_t>(uncertainty), i,
                               " both give the uncertainty of " + quoted(name), "keep one");
            uncertainty = static_cast<int>(i);
        }
    }
    return {};
}

// The first pass gives the formula one FormulaName for each column whose header is a valid name,
// with the column index as its slot. u(...) columns are skipped, and other non-names are carried
// along unless they equal a key's word.
bool SheetRun::start(const std::vector<std::string>& header, std::string_view formula) {
    columns_.resize(header.size());
    std::vector<FormulaName> names;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& name = columns_[i].name.assign(withoutBlanks(header[i]));
        if (!uncertaintyOf(name).empty()) continue;
        // A column whose header is no name is carried along, never read.
        if (!NameProblem(name).empty()) {
            if (FindOperation(name) != nullptr) {
                refuse("the column " + quoted(name) +
                       " has the word of a key for its name; rename it");
                return false;
            }
            continue;
        }
        // The slot lets the compiled keys point back to this column through key.slot.
        names.push_back({name, {}, {}, name, static_cast<int>(i)});
    }
    // The second pass links each u(NAME) to the first column named NAME. A second column of that
    // name, if the formula uses it, is caught by ambiguousName.
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view of = uncertaintyOf(columns_[i].name);
        if (of.empty()) continue;
        const auto named = std::find_if(columns_.begin(), columns_.end(),
                                        [&](const Column& c) { return c.name == of; });
        if (named == columns_.end()) {
            refuse("the column " + quoted(columns_[i].name) + " is the uncertainty of no column");
            return false;
        }
        named->uncertainty = static_cast<int>(i);
    }
    // The names must be complete before compiling, because each key's slot refers to them.
    if (!formula_.compile(formula, names)) {
        refuse("column " + std::to_string(formula_.problemColumn()) +
               " of the formula: " + formula_.problem());
        return false;
    }
    // A negative slot marks a number written in the formula itself, which has no column.
    for (const FormulaKey& key : formula_.keys())
        if (key.slot >= 0) columns_[static_cast<std::size_t>(key.slot)].used = true;
    // This must come after the loop above, because ambiguousName checks only columns marked used.
    if (const std::string problem = ambiguousName(); !problem.empty()) {
        refuse(problem);
        return false;
    }
    // shareColumns_ is in header order, and shares_ runs parallel to it.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].used) shareColumns_.push_back(i);
    shares_.resize(shareColumns_.size());
    values_.resize(header.size());
    uncertainties_.resize(header.size());
    panel_.start();

    // JSON output has no header line. The CSV header is the trimmed names, then the fixed fields,
    // one share(NAME) per used column, then problem. For example, "m, d" with a formula using m
    // gives "m,d,result,report,value,uncertainty,share(m),problem".
    if (options_.json) return true;
    line_.clear();
    for (const Column& column : columns_) {
        AppendCsvField(line_, column.name);
        line_ += ',';
    }
    line_ += "result,report,value,uncertainty,";
    for (const std::size_t column : shareColumns_) {
        AppendCsvField(line_, "share(" + columns_[column].name + ")");
        line_ += ',';
    }
    line_ += "problem\r\n";
    out_.write(line_);
    return true;
}

// The value and any inline uncertainty come from ReadNumberWord. The u(NAME) cell is used only
// when it is non-empty and the cell itself gave no uncertainty; both present is a problem.
bool SheetRun::readCell(std::size_t column, const std::vector<std::string>& cells,
                        std::string& value, std::string& uncertainty, std::string& problem) {
    const Column& c = columns_[column];
    // Where ';' or a tab separates, a spreadsheet wrote its decimal comma.
    const auto pointed = [this](const std::string& text) -> const std::string& {
        if (!commaIsPoint || text.find(',') == std::string::npos) return text;
        cell_ = text;
        std::replace(cell_.begin(), cell_.end(), ',', '.');
        return cell_;
    };
    const std::string& text = pointed(cells[column]);
    if (text.empty()) {
        problem = "column " + c.name + ": the cell is empty";
        return false;
    }
    if (!ReadNumberWord(text, value, uncertainty)) {
        // The problem quotes the cell as written, not the copy with points.
        problem = "column " + c.name + ": " + quoted(cells[column]) + " is not a number word";
        return false;
    }
    if (c.uncertainty < 0) return true;
    const std::string& given = pointed(cells[static_cast<std::size_t>(c.uncertainty)]);
    if (given.empty()) return true;
    if (!uncertainty.empty()) {
        problem =
            "column " + c.name + ": the cell has an uncertainty, and u(" + c.name + ") another";
        return false;
    }
    if (!LooksLikeNumber(given)) {
        problem = "column u(" + c.name +
                  "): " + quoted(cells[static_cast<std::size_t>(c.uncertainty)]) +
                  " is not a number";
        return false;
    }
    uncertainty = given;
    return true;
}

// The keys on a fresh calculator: the stack of ten zeros a fresh window starts with
// (a formula's keys change nothing else), up to the first problem.
void SheetRun::runKeys() {
    // The stack is reset on every row so that no row sees an earlier row's result.
    panel_.run([](Calculator& calculator) {
        calculator.state.StackValue.fill(0.0);
        calculator.state.StackError.fill(0.0);
    });
    screen_.problem.clear();
    panel_.holdRefreshes();  // only the Result of the last refresh goes to the row
    // Column keys enter this row's texts. Literal keys enter the formula's own numbers with an
    // empty label name, so namedShares never matches them to a column.
    for (const FormulaKey& key : formula_.keys()) {
        switch (key.kind) {
            case FormulaKey::Kind::Enter:
                if (key.slot >= 0) {
                    const auto slot = static_cast<std::size_t>(key.slot);
                    panel_.setValueText(values_[slot]);
                    panel_.setUncertaintyText(uncertainties_[slot]);
                    label_.text = values_[slot];
                    label_.name = columns_[slot].name;
                } else {
                    panel_.setValueText(formula_.value(key));
                    panel_.setUncertaintyText(formula_.uncertainty(key));
                    label_.text = formula_.label(key);
                    label_.name.clear();
                }
                label_.column = static_cast<int>(key.column);
                // With no operation, a fault shown while entering is given FaultCause(nullptr,
                // kind).
                screen_.operation = nullptr;
                panel_.enter(label_);
                break;
            case FormulaKey::Kind::Operation:
                screen_.operation = key.operation;
                panel_.press(key.operation->run);
                break;
            case FormulaKey::Kind::Swap:
                screen_.operation = nullptr;
                panel_.press(&Calculator::Stack_Swap);
                break;
        }
        // Keys stop at the first problem, and the key's column is kept for the message row()
        // writes to err.
        if (!screen_.problem.empty()) {
            problemKeyColumn_ = key.column;
            break;
        }
    }
    // This also runs after a break, so the row shows the Result reached before the problem.
    panel_.showHeldRefresh();
}

void SheetRun::row(const std::vector<std::string>& cells, std::uint64_t rowNumber) {
    std::string problem;
    // For example, a 3-cell row under a 4-column header gives "the row has 3 cells, the header 4".
    if (cells.size() != columns_.size()) {
        problem = "the row has " + std::to_string(cells.size()) + " cells, the header " +
                  std::to_string(columns_.size());
    }
    // Only used columns are read, and the loop stops at the first bad cell. A count mismatch skips
    // reading altogether.
    for (std::size_t i = 0; problem.empty() && i < columns_.size(); ++i)
        if (columns_[i].used) readCell(i, cells, values_[i], uncertainties_[i], problem);
    // Reset here so that a cell problem is not labelled with an earlier row's key column.
    problemKeyColumn_ = 0;
    if (problem.empty()) {
        runKeys();
        problem = screen_.problem;
    }
    if (problem.empty() && !shareColumns_.empty()) namedShares();
    // The row is written to out whether or not it has a problem; the message to err follows it.
    writeRow(cells, rowNumber, problem);
    if (problem.empty()) return;
    ++rowsWithProblems_;
    out_.flush();
    err_.write("korvan-cli: ");
    err_.write(inputName_);
    err_.write(": row ");
    err_.write(std::to_string(rowNumber));
    err_.write(": ");
    // Only key problems get this prefix, for example "row 5: column 7 of the formula: ...".
    if (problemKeyColumn_ != 0) {
        err_.write("column ");
        err_.write(std::to_string(problemKeyColumn_));
        err_.write(" of the formula: ");
    }
    // A cell may hold any bytes; none of them may act on a terminal or end the line.
    cell_.clear();
    AppendWellFormed(cell_, problem);
    // Every byte below 0x20, and DEL, becomes '?', including a tab or line feed that came from a
    // quoted cell.
    for (char& c : cell_)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    err_.write(cell_);
    err_.write('\n');
}

// Each named column's share of X's uncertainty in whole percents, which add up to
// 100 with those of the formula's own numbers; 0 for a column without uncertainty,
// "" when there is no budget.
void SheetRun::namedShares() {
    // Cleared first, so a row without a budget writes "" in CSV and null in JSON.
    for (std::string& share : shares_) share.clear();
    // The budget of X's uncertainty, with shares grouped by label name.
    const Budget budget = GroupedByName(panel_.ledger().budgetOfLevel(kLevelX, false));
    if (!budget.known) return;
    // A used column that has no share in the budget stays at 0.
    for (std::string& share : shares_) share.assign(1, '0');
    parts_.clear();
    for (const BudgetShare& share : budget.shares) parts_.push_back(share.share);
    const std::vector<int> percents = WholePercents(parts_);
    // Shares are matched to columns by label name, the name runKeys set when entering that column.
    for (std::size_t i = 0; i < budget.shares.size(); ++i) {
        for (std::size_t k = 0; k < shareColumns_.size(); ++k)
            if (budget.shares[i].label.name == columns_[shareColumns_[k]].name)
                shares_[k] = std::to_string(percents[i]);
    }
}

// JSON output is one object per line, with the cells keyed by header name. CSV output echoes the
// cells and then the fixed fields.
void SheetRun::writeRow(const std::vector<std::string>& cells, std::uint64_t rowNumber,
                        const std::string& problem) {
    const CalcState& state = panel_.state();
    const double x = state.StackValue[kLevelX];
    const double sigmaX = state.StackError[kLevelX];
    line_.clear();
    if (options_.json) {
        line_ += "{\"row\": ";
        AppendJsonInteger(line_, static_cast<std::int64_t>(rowNumber));
        line_ += ", \"cells\": {";
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (i > 0) line_ += ", ";
            AppendJsonString(line_, columns_[i].name);
            line_ += ": ";
            // A row shorter than the header gets "" for its missing cells.
            AppendJsonString(line_, i < cells.size() ? std::string_view(cells[i]) : "");
        }
        line_ += '}';
        // On success the object adds result, report, form (only when the form is not plain), x,
        // and the shares, with null for an empty share.
        if (problem.empty()) {
            line_ += ", \"result\": ";
            AppendJsonString(line_, screen_.result);
            line_ += ", \"report\": ";
            AppendJsonString(line_,
                             ReportText(x, sigmaX, options_.reportDigits, ".", options_.form));
            if (const std::string form = ReportFormWords(options_.form); !form.empty()) {
                line_ += ", \"form\": ";
                AppendJsonString(line_, form);
            }
            line_ += ", \"x\": ";
            AppendJsonPair(line_, x, sigmaX);
            if (!shareColumns_.empty()) {
                line_ += ", \"shares\": {";
                for (std::size_t k = 0; k < shareColumns_.size(); ++k) {
                    if (k > 0) line_ += ", ";
                    AppendJsonString(line_, columns_[shareColumns_[k]].name);
                    line_ += ": ";
                    if (shares_[k].empty()) {
                        line_ += "null";
                    } else {
                        line_ += shares_[k];
                    }
                }
                line_ += '}';
            }
        } else {
            line_ += ", \"problem\": ";
            AppendJsonString(line_, problem);
        }
        line_ += "}\n";
        out_.write(line_);
        return;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // A short row leaves empty fields and a long row's extra cells are dropped, so each line
        // has the header's number of cell fields.
        if (i < cells.size()) AppendCsvField(line_, cells[i]);
        line_ += ',';
    }
    if (problem.empty()) {
        AppendCsvField(line_, screen_.result);
        line_ += ',';
        AppendCsvField(line_, ReportText(x, sigmaX, options_.reportDigits, ".", options_.form));
        line_ += ',';
        appendShortest(line_, x);
        line_ += ',';
        appendShortest(line_, sigmaX);
        line_ += ',';
        for (const std::string& share : shares_) {
            line_ += share;
            line_ += ',';
        }
    } else {
        // Four commas leave the fixed fields empty, plus one for each share column, so problem
        // stays in its column. Two shares give six commas.
        line_.append(4 + shareColumns_.size(), ',');
        AppendCsvField(line_, problem);
    }
    line_ += "\r\n";
    out_.write(line_);
}

}  // namespace

// The separator is taken from the header line. Any separator other than a comma makes a comma in a
// cell its decimal mark.
int RunSheet(int fd, std::string_view inputName, std::string_view formula,
             const SheetOptions& options, OutputStream& out, OutputStream& err) {
    CsvReader reader(fd);
    const char separator = SeparatorOfHeader(reader.peekFirstLine());
    reader.setSeparator(separator);
    SheetRun run(options, out, err, inputName);
    run.commaIsPoint = separator != ',';
    std::vector<std::string> cells;
    // No first record means either a read error or an empty input, and each has its own status.
    if (!reader.next(cells)) {
        run.refuse(reader.readError() != 0 ? "cannot be read" : "has no header line");
        return reader.readError() != 0 ? kSheetStatusCannotRead : kSheetStatusRefused;
    }
    if (!run.start(cells, formula)) return kSheetStatusRefused;
    // The header counts as row 1, matching the "row 1" of header problems. Blank lines still
    // advance the count.
    std::uint64_t rowNumber = 1;
    while (reader.next(cells)) {
        ++rowNumber;
        if (cells.size() == 1 && cells[0].empty()) continue;  // a blank line
        run.row(cells, rowNumber);
        // Reading stops at the first write that fails.
        if (out.failed()) break;
    }
    // Flushing before the check below lets a failure in the final flush be seen.
    out.flush();
    err.flush();
    if (out.failed()) {
        run.refuse("cannot write the output");
        return kSheetStatusCannotRead;
    }
    // A reader problem is reported after the rows, so the rows read before it have already been
    // written.
    if (!reader.problem().empty()) {
        run.refuse(reader.problem());
        return kSheetStatusCannotRead;
    }
    if (reader.readError() != 0) {
        run.refuse("cannot be read");
        return kSheetStatusCannotRead;
    }
    // Row problems do not stop the sheet; they only change the status returned at the end.
    return run.anyProblem() ? kSheetStatusRowProblems : 0;
}

}  // namespace korvan::cli
