#pragma once

#include "engine/core/Enum.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::General {

/// Writes a generated source file. Text accumulates in memory and reaches the disk at
/// Close, and only when it differs from the file already there, so that builds do not
/// recompile what a generator left unchanged. A writer is used once.
class CodeFileWriter {
public:
    /// Creates the file's folder and writes the header that names the generator.
    CodeFileWriter(std::filesystem::path saveFilename, std::string_view generatedFrom);

    void WriteHeaderText(std::string_view generatedFrom);
    /// Indented by the current depth, in tabs.
    void WriteLine(std::string_view line, std::string_view extra = "");
    void WriteUsingStatements(const std::vector<std::string>& namespaces);
    void IncreaseIndent() { ++_indentCount; }
    void DecreaseIndent() { --_indentCount; }
    void WriteOpeningBrace();
    void WriteClosingBrace(std::string_view extra = "");

    /// `name = "value"` (the value is not escaped).
    void WriteField(std::string_view fieldName, std::string_view value, std::string_view extra = "");
    void WriteField(std::string_view fieldName, const char* value, std::string_view extra = "") {
        WriteField(fieldName, std::string_view(value), extra);
    }
    void WriteField(std::string_view fieldName, bool value, std::string_view extra = "");
    void WriteField(std::string_view fieldName, float value, std::string_view extra = "");
    void WriteField(std::string_view fieldName, int64_t value, std::string_view extra = "");
    void WriteField(std::string_view fieldName, int32_t value, std::string_view extra = "") {
        WriteField(fieldName, static_cast<int64_t>(value), extra);
    }
    /// `name = Type.Member`, the type with its namespaces and enclosing types when fullyQualified.
    void WriteField(std::string_view fieldName, const Engine::EnumKey& enumValue, std::string_view extra,
                    bool fullyQualified);

    /// Directives start at the beginning of the line whatever the indentation.
    void StartIfDef(std::string_view condition);
    void EndIfDef();

    void Close();
    const std::string& Text() const noexcept { return _text; }

private:
    std::filesystem::path _outputFilename;
    std::string _text;
    int32_t _indentCount = 0;
};

} // namespace Tech::General
