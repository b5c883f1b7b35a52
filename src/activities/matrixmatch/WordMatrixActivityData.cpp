/*
 * Turns a grid of word pairs into the data a matrix game plays from, and separately works out
 * where words and pieces lie on the board. Cells come in ready made or are converted from a
 * curriculum object by CellsOf, and WordsOf hands their distinct input words to the base class.
 * Lookups and the shortening in WithWords then read the stored cells, comparing words by identity
 * string. MatrixPlan works on such strings alone, so it needs neither word objects nor a scene.
 */
#include "activities/matrixmatch/WordMatrixActivityData.h"
#include "activities/ActivityDataExtensions.h"
#include "activities/ActivityDataInterfaces.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ClassroomActivityStarter.h"

#include "curriculum/objects/DataSourceObjects.h"

#include "framework/general/Rand.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::MatrixMatch {

namespace {

constexpr const char* DisplayNameOfGame = "Matrix Match";

// An empty word gives an empty string, so callers can compare identities without a null test.
// WordsOf leaves such words out, while DistinctOf counts them together as one identity.
std::string IdOf(const WordElement& word) {
    return word ? word.Element()->ElementID().ToString() : std::string();
}

/// The different first words, then the different second words.
std::vector<WordElement> WordsOf(const std::vector<WordMatrixActivityData::Cell>& matrix) {
    std::vector<WordElement> words;
    std::vector<std::string> seen;
    auto add = [&](const WordElement& word) {
        const auto id = IdOf(word);
        if (word && std::find(seen.begin(), seen.end(), id) == seen.end()) {
            seen.push_back(id);
            words.push_back(word);
        }
    };
    for (const auto& cell : matrix)
        add(cell.InputA);
    for (const auto& cell : matrix)
        add(cell.InputB);
    return words;
}

std::vector<WordMatrixActivityData::Cell>
CellsOf(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object, bool withRetriever) {
    auto* source =
        dynamic_cast<const Orvane::Curriculum::Data::Objects::CurriculumMatrixMatch*>(object.Get());
    // A null object also lands here, since dynamic_cast of a null pointer gives null; the message
    // then says "nothing".
    if (!source)
        throw Entities::ActivityLauncher::NotImplementedError(
            "Matrix match is played from a word matrix data source, not from " +
            (object ? object->ToString() : std::string("nothing")));
    std::vector<WordMatrixActivityData::Cell> cells;
    for (const auto& cell : source->Matrix) {
        if (!cell.InputA || !cell.InputB)
            continue;
        const auto* retriever = ActivityDataExtensions::ModelRetriever(withRetriever);
        WordMatrixActivityData::Cell made{
            ActivityDataExtensions::Convert(cell.InputA, retriever, source->ToString()),
            ActivityDataExtensions::Convert(cell.InputB, retriever, source->ToString()), std::nullopt};
        if (cell.Output)
            made.Output = ActivityDataExtensions::Convert(cell.Output, retriever, source->ToString());
        cells.push_back(std::move(made));
    }
    return cells;
}

// Sorting comes first because std::unique merges only equal neighbours: a, b, a, b becomes a, a,
// b, b and then a, b, which counts as 2. An empty matrix gives 0.
int32_t DistinctOf(const std::vector<WordMatrixActivityData::Cell>& matrix, bool first) {
    std::vector<std::string> ids;
    for (const auto& cell : matrix)
        ids.push_back(IdOf(first ? cell.InputA : cell.InputB));
    std::sort(ids.begin(), ids.end());
    return static_cast<int32_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
}

} // namespace

WordMatrixActivityData::WordMatrixActivityData(std::vector<WordElement>)
    : WordListActivityData({}, DisplayNameOfGame, AllowNoWords{}) {
    throw Entities::ActivityLauncher::NotImplementedError(
        "Matrix match is played from a word matrix, not from words");
}

// The base class is initialised before _matrix, so WordsOf reads the cells before they are moved
// away.
WordMatrixActivityData::WordMatrixActivityData(std::vector<Cell> matrix)
    : WordListActivityData(WordsOf(matrix), DisplayNameOfGame), _matrix(std::move(matrix)) {}

// CellsOf runs first, through the delegated constructor, and throws on a null source, so the body
// can read source->ID.
WordMatrixActivityData::WordMatrixActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& source, bool withRetriever)
    : WordMatrixActivityData(CellsOf(source, withRetriever)) {
    SourceCurriculumDocumentId = source->ID.ToString();
}

// The new matrix derives its words from the cells that stay. A word in the argument whose partners
// were all left out therefore disappears too.
Engine::Ref<WordListActivityData> WordMatrixActivityData::WithWords(std::vector<WordElement> words) const {
    std::vector<std::string> kept;
    for (const auto& word : words)
        kept.push_back(IdOf(word));
    auto among = [&](const WordElement& word) {
        return std::find(kept.begin(), kept.end(), IdOf(word)) != kept.end();
    };
    std::vector<Cell> cells;
    for (const auto& cell : _matrix)
        if (among(cell.InputA) && among(cell.InputB))
            cells.push_back(cell);
    auto shorter = Engine::New<WordMatrixActivityData>(std::move(cells));
    shorter->SourceCurriculumDocumentId = SourceCurriculumDocumentId;
    return shorter;
}

int32_t WordMatrixActivityData::GridX() const { return DistinctOf(_matrix, true); }
int32_t WordMatrixActivityData::GridY() const { return DistinctOf(_matrix, false); }

// With three different first words, x = 1 and y = 2 give 1 + 2 * 3 = 7. This counts on the cells
// being stored as full rows in that order. The sum is made in 64 bits, so large arguments do not
// overflow before the check.
const WordMatrixActivityData::Cell& WordMatrixActivityData::GetCell(int32_t x, int32_t y) const {
    // Row by row, x running fastest; a place outside the cells is an out-of-range error.
    const int64_t index = int64_t(x) + int64_t(y) * GridX();
    if (index < 0)
        throw std::out_of_range("No cell of the matrix is at " + std::to_string(x) + ", " +
                                std::to_string(y));
    return _matrix.at(size_t(index));
}

// The order of the two words matters, and the first matching cell decides. An empty result stands
// both for a pair that has no cell and for a cell without an output.
std::optional<WordElement> WordMatrixActivityData::GetCellOutput(const WordElement& inputA,
                                                                 const WordElement& inputB) const {
    for (const auto& cell : _matrix)
        if (IdOf(cell.InputA) == IdOf(inputA) && IdOf(cell.InputB) == IdOf(inputB))
            return cell.Output;
    return std::nullopt;
}

// The pairs (a, x), (b, x), (a, y) without shuffle give Horizontal a, b and Vertical x, y. The
// pieces are then cell 0 at row 1, column 0; cell 1 at row 1, column 1; and cell 2 at row 2,
// column 0. Row 2, column 1 stays empty.
MatrixPlan MatrixPlan::Of(const std::vector<std::pair<std::string, std::string>>& cells, bool shuffle) {
    MatrixPlan plan;
    auto add = [](std::vector<std::string>& list, const std::string& id) {
        if (std::find(list.begin(), list.end(), id) == list.end())
            list.push_back(id);
    };
    for (const auto& [a, b] : cells) {
        add(plan.Horizontal, a);
        add(plan.Vertical, b);
    }
    // The lists are shuffled before the places are worked out, so the rows and columns below
    // follow the shuffled order.
    if (shuffle) {
        Tech::General::Rand::RandomizeOrder(plan.Horizontal);
        Tech::General::Rand::RandomizeOrder(plan.Vertical);
    }
    auto indexOf = [](const std::vector<std::string>& list, const std::string& id) {
        return static_cast<int32_t>(std::find(list.begin(), list.end(), id) - list.begin());
    };
    std::vector<std::pair<int32_t, int32_t>> taken;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Row 0 belongs to the top words, hence the + 1. The side words take the last column, so
        // the piece columns start at 0 unshifted.
        const int32_t row = indexOf(plan.Vertical, cells[i].second) + 1;
        const int32_t column = indexOf(plan.Horizontal, cells[i].first);
        // A pair listed twice has one cell and one piece.
        if (std::find(taken.begin(), taken.end(), std::pair{row, column}) != taken.end())
            continue;
        taken.emplace_back(row, column);
        plan.Pieces.push_back({i, row, column});
    }
    if (shuffle)
        Tech::General::Rand::RandomizeOrder(plan.Pieces);
    return plan;
}

// Games and loaders ask for its content by the names of its kind.
static_assert(IWordMatrix<WordMatrixActivityData>);

} // namespace Client::Activities::DigitalActivities::MatrixMatch
