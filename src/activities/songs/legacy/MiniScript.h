#pragma once

#include "activities/songs/legacy/SongsDocument.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Activities::Songs::Legacy {

/// The words of a script, consumed from the front as it is parsed.
using ScriptWords = std::deque<std::string>;
/// What a statement gives: none, a text, a truth value or a real.
using ScriptResult = VariableValue;

enum class ScriptLogicalOperator : int32_t { AND, OR };
BOOST_DESCRIBE_ENUM(ScriptLogicalOperator, AND, OR)

enum class ScriptOperator : int32_t {
    ASSIGN,
    EQUALS,
    NOT_EQUALS,
    GREATER_THAN,
    GREATER_THAN_OR_EQUALS,
    LESS_THAN,
    LESS_THAN_OR_EQUALS,
    ADDTION,
    SUBTRACT,
};
BOOST_DESCRIBE_ENUM(ScriptOperator, ASSIGN, EQUALS, NOT_EQUALS, GREATER_THAN, GREATER_THAN_OR_EQUALS,
                    LESS_THAN, LESS_THAN_OR_EQUALS, ADDTION, SUBTRACT)

class ScriptStatement {
public:
    virtual ~ScriptStatement() = default;
    /// Consumes the statement's words; the error, or none.
    virtual std::optional<std::string> Parse(ScriptWords& words) = 0;
    /// Runs it; `error` is set to a message or cleared.
    virtual ScriptResult Resolve(VariableTable& variables, std::optional<std::string>& error) = 0;
};

/// A test, an assignment or an arithmetic step on one variable.
class ScriptGenericStatement : public ScriptStatement {
public:
    ScriptLogicalOperator Logical = ScriptLogicalOperator::OR;
    std::string Variable;
    ScriptOperator Operator = ScriptOperator::ASSIGN;
    /// The operand as written: a real, a truth value, a text, or a reference ("$name").
    VariableValue Value;

    static std::unique_ptr<ScriptGenericStatement> Create(ScriptWords& words, std::string& error);
    std::optional<std::string> Parse(ScriptWords& words) override;
    ScriptResult Resolve(VariableTable& variables, std::optional<std::string>& error) override;
};

/// "if" terms "{" statements "}".
class ScriptCondition : public ScriptStatement {
public:
    std::vector<std::unique_ptr<ScriptGenericStatement>> ConditionStatements;
    std::vector<std::unique_ptr<ScriptStatement>> SubStatements;

    static std::unique_ptr<ScriptCondition> Create(ScriptWords& words, std::string& error);
    std::optional<std::string> Parse(ScriptWords& words) override;
    ScriptResult Resolve(VariableTable& variables, std::optional<std::string>& error) override;
};

/// A word with ";": "return;" ends the script; no other function runs.
class ScriptFuncStatement : public ScriptStatement {
public:
    std::string FunctionName;

    static std::unique_ptr<ScriptFuncStatement> Create(ScriptWords& words, std::string& error);
    std::optional<std::string> Parse(ScriptWords& words) override;
    ScriptResult Resolve(VariableTable& variables, std::optional<std::string>& error) override;
};

/// The script of a show group: tests and changes of the show's variables that decide whether
/// the group's actions are carried out.
class MiniScript {
public:
    std::vector<std::unique_ptr<ScriptStatement>> statements;

    /// Words are separated by spaces and line ends (a line feed, or a carriage return and line
    /// feed); none with `error` set when the script does not parse.
    static std::optional<MiniScript> Create(const std::string& script, std::string& error);
    /// True when the script ran to its end; false when "return" or a false statement ended it.
    /// A statement that fails raises its message.
    bool Run(VariableTable& variables) const;

    static std::optional<std::string> Parse(ScriptWords& words,
                                            std::vector<std::unique_ptr<ScriptStatement>>& statements);
    static bool Resolve(VariableTable& variables,
                        const std::vector<std::unique_ptr<ScriptStatement>>& statements);
};

} // namespace Client::Activities::Songs::Legacy
