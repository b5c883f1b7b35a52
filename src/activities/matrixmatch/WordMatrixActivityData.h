#pragma once

#include "activities/WordListActivityData.h"

#include "curriculum/objects/CurriculumObjects.h"

#include <optional>
#include <string>
#include <vector>

namespace Client::Activities::DigitalActivities::MatrixMatch {

/// A word matrix: every cell pairs a first word (shown along the top) with a second (down the
/// side) and may name the word the pair makes. Its words are every word of its cells, the first
/// words first, so that the word-list loader loads their pictures.
class WordMatrixActivityData : public WordListActivityData {
public:
    struct Cell {
        WordElement InputA;
        WordElement InputB;
        /// None when the pair makes no word of its own.
        std::optional<WordElement> Output;
    };

    /// Words alone make no matrix.
    explicit WordMatrixActivityData(std::vector<WordElement> words);
    explicit WordMatrixActivityData(std::vector<Cell> matrix);
    /// From a lesson's matrix data source; its words through the retriever when asked.
    WordMatrixActivityData(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& source,
                           bool withRetriever);
    /// The same without the retriever, as a document of the curriculum gives it.
    explicit WordMatrixActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& source)
        : WordMatrixActivityData(source, false) {}

    /// The cells whose two words are both among `words`: a shorter matrix, perhaps not square.
    Engine::Ref<WordListActivityData> WithWords(std::vector<WordElement> words) const override;

    const std::vector<Cell>& Matrix() const noexcept { return _matrix; }
    /// The number of different first words and of different second words.
    int32_t GridX() const;
    int32_t GridY() const;
    /// The cell at column x of row y.
    const Cell& GetCell(int32_t x, int32_t y) const;
    /// The word the cell of exactly these two words makes, if any.
    std::optional<WordElement> GetCellOutput(const WordElement& inputA, const WordElement& inputB) const;

private:
    std::vector<Cell> _matrix;
};

/// Where everything of a matrix goes, free of the scene: the first words along the top row,
/// the second words down the last column, and a piece for each cell the matrix has (a missing
/// cell is left empty, with no piece).
struct MatrixPlan {
    /// The different first and second words, as their identities, in their order on the grid.
    std::vector<std::string> Horizontal;
    std::vector<std::string> Vertical;
    struct Piece {
        /// The cell's place in the matrix.
        size_t Cell = 0;
        int32_t Row = 0;
        int32_t Column = 0;
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> Pieces;

    /// A row for the top words and one for each second word; a column for each first word and
    /// one for the side words.
    int32_t Rows() const noexcept { return static_cast<int32_t>(Vertical.size()) + 1; }
    int32_t Columns() const noexcept { return static_cast<int32_t>(Horizontal.size()) + 1; }

    /// The plan of the cells, given as the identities of their two words; with `shuffle` the
    /// top words, the side words and the pieces come in a random order.
    static MatrixPlan Of(const std::vector<std::pair<std::string, std::string>>& cells, bool shuffle);
};

} // namespace Client::Activities::DigitalActivities::MatrixMatch
