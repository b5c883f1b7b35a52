/*
 * Splits a show's script into words, builds a tree of statements from them and runs that tree
 * against the show's table of variables. Parsing works on one shared queue: each parser takes its
 * words from the front and leaves the rest to its caller, so the order in which words are removed
 * is the grammar. Conditions call back into the script parser and runner for their blocks, which
 * is how nesting works. Parse errors travel as text, while a statement that fails during a run
 * ends in an exception. Changes made to the variables before such a stop remain.
 */
#include "activities/songs/legacy/MiniScript.h"

#include "framework/general/NumberText.h"

#include "engine/core/Errors.h"

#include <cmath>

namespace Client::Activities::Songs::Legacy {

namespace {

using Tech::General::NumberText;

constexpr const char* Incomplete = "Incompleted script";

std::string Without(std::string_view text, std::string_view characters) {
    std::string out;
    for (char c : text)
        if (characters.find(c) == std::string_view::npos)
            out += c;
    return out;
}

// Operators are matched as whole words, so "a += 1" is understood, while "a+=1" arrives as a
// single word and is not split here.
std::optional<ScriptOperator> OperatorOf(std::string_view word) {
    if (word == "=")
        return ScriptOperator::ASSIGN;
    if (word == "==" || word == "equals")
        return ScriptOperator::EQUALS;
    if (word == "!=" || word == "notEquals")
        return ScriptOperator::NOT_EQUALS;
    if (word == ">")
        return ScriptOperator::GREATER_THAN;
    if (word == ">=")
        return ScriptOperator::GREATER_THAN_OR_EQUALS;
    if (word == "<")
        return ScriptOperator::LESS_THAN;
    if (word == "<=")
        return ScriptOperator::LESS_THAN_OR_EQUALS;
    if (word == "+=")
        return ScriptOperator::ADDTION;
    if (word == "-=")
        return ScriptOperator::SUBTRACT;
    return std::nullopt;
}

// Turns the parser's exception into an empty result, because a word that is not a number is an
// ordinary case: the callers go on to try another reading or report their own message.
std::optional<float> RealOf(std::string_view text) {
    try {
        return NumberText::ParseSingle(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<bool> TruthOf(std::string_view text) {
    try {
        return NumberText::ParseBoolean(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Decides whether a term of a condition holds. Only none and the truth value false count as not
// holding; a text or a real holds whatever its content, so a term that gives 0 is still true.
bool IsTrue(const ScriptResult& result) {
    if (std::holds_alternative<std::monostate>(result))
        return false;
    if (const auto* truth = std::get_if<bool>(&result))
        return *truth;
    return true;
}

// Not the opposite of IsTrue: none is neither true nor false. That lets a statement without a
// result pass in a running script, where only an explicit false stops it.
bool IsFalse(const ScriptResult& result) {
    const auto* truth = std::get_if<bool>(&result);
    return truth && !*truth;
}

template <class T>
bool Compare(ScriptOperator op, const T& current, const T& operand) {
    switch (op) {
    case ScriptOperator::EQUALS: return current == operand;
    case ScriptOperator::NOT_EQUALS: return current != operand;
    case ScriptOperator::GREATER_THAN: return current > operand;
    case ScriptOperator::GREATER_THAN_OR_EQUALS: return current >= operand;
    case ScriptOperator::LESS_THAN: return current < operand;
    case ScriptOperator::LESS_THAN_OR_EQUALS: return current <= operand;
    default: return false;
    }
}

/// A statement of kind S parsed from the words; none with the error set when it does not parse.
template <class S>
std::unique_ptr<S> CreateStatement(ScriptWords& words, std::string& error) {
    auto statement = std::make_unique<S>();
    if (auto failed = statement->Parse(words)) {
        error = *failed;
        return nullptr;
    }
    // Cleared on success so that a message from an earlier attempt with the same string is not
    // taken for this one's.
    error.clear();
    return statement;
}

/// The operand of a truth-value or real variable: the literal of that kind, a reference to a
/// variable of that kind, or text that reads as one.
template <class T>
std::optional<T> KindedOperand(const VariableValue& value, VariableTable& variables, const char* kind,
                               std::optional<T> (*parse)(std::string_view),
                               std::optional<std::string>& error) {
    if (const auto* literal = std::get_if<T>(&value))
        return *literal;
    // An operand of another kind is turned into text and read again, since the kind chosen at
    // parsing need not be that of the variable. Text with a "$" anywhere in it is a reference,
    // even if it was written in quotes.
    std::string text = ValueText(value);
    if (text.find('$') == std::string::npos) {
        auto parsed = parse(text);
        if (!parsed)
            error = text + " is not a " + kind + " type!";
        return parsed;
    }
    std::string name = VariableNode::DiscloseVariableName(text);
    auto target = variables.find(name);
    // The referenced variable must already hold the wanted kind; unlike a literal, it is not
    // converted through text.
    if (target == variables.end() || !std::holds_alternative<T>(target->second)) {
        error = "Variable " + name + " is undefined, or it is not a " + kind + " type!";
        return std::nullopt;
    }
    return std::get<T>(target->second);
}

} // namespace

// ---- generic statements ----

std::unique_ptr<ScriptGenericStatement> ScriptGenericStatement::Create(ScriptWords& words,
                                                                       std::string& error) {
    return CreateStatement<ScriptGenericStatement>(words, error);
}

std::optional<std::string> ScriptGenericStatement::Parse(ScriptWords& words) {
    if (words.empty())
        return Incomplete;
    // The joining word is optional and belongs to the term that follows it. Without one the term
    // counts as OR, which matters only inside a condition.
    if (words.front() == "&&" || words.front() == "and") {
        Logical = ScriptLogicalOperator::AND;
        words.pop_front();
    } else if (words.front() == "||" || words.front() == "or") {
        Logical = ScriptLogicalOperator::OR;
        words.pop_front();
    } else {
        Logical = ScriptLogicalOperator::OR;
    }
    if (words.empty())
        return Incomplete;
    // Kept exactly as written and later used as the key into the table, so no "$" is stripped here
    // as it is for an operand.
    Variable = words.front();
    words.pop_front();
    if (words.empty())
        return Incomplete;
    auto op = OperatorOf(words.front());
    if (!op)
        return "No operation is given!";
    Operator = *op;
    words.pop_front();
    if (words.empty())
        return Incomplete;
    std::string word = words.front();
    words.pop_front();
    // The order of the readings decides the kind: number, truth value, quoted text, then
    // reference. "10;" becomes the real 10, a word such as "\"red\";" becomes the text red, and
    // "other;" becomes "$other". Since words end at spaces, a quoted text cannot contain one.
    std::string bare = Without(word, ";");
    if (auto real = RealOf(bare))
        Value = *real;
    else if (auto truth = TruthOf(bare))
        Value = *truth;
    else if (word.find('"') != std::string::npos)
        Value = Without(word, "\";");
    else
        Value = "$" + Without(word, "$;");
    return std::nullopt;
}

ScriptResult ScriptGenericStatement::Resolve(VariableTable& variables, std::optional<std::string>& error) {
    auto found = variables.find(Variable);
    if (found == variables.end()) {
        error = Variable + " is undefined!";
        return {};
    }
    // Cleared only once the variable is found; from here on an error means that this statement
    // failed, not an earlier one.
    error.reset();
    VariableValue& current = found->second;

    if (auto* text = std::get_if<std::string>(&current)) {
        // Stays empty when the operand is a real or a truth value. For a text variable such an
        // operand equals nothing, appends nothing, and on assignment leaves the variable without a
        // value.
        std::optional<std::string> operand;
        if (const auto* literal = std::get_if<std::string>(&Value)) {
            operand = *literal;
            if (operand->find('$') != std::string::npos) {
                std::string name = VariableNode::DiscloseVariableName(*operand);
                auto target = variables.find(name);
                if (target == variables.end() || !std::holds_alternative<std::string>(target->second)) {
                    error = "Variable " + name + " is undefined, or it is not a string type!";
                    return {};
                }
                operand = std::get<std::string>(target->second);
            }
        }
        switch (Operator) {
        case ScriptOperator::ASSIGN:
            if (!operand) {
                current = std::monostate{};
                return {};
            }
            current = *operand;
            return *operand;
        case ScriptOperator::EQUALS: return operand.has_value() && *text == *operand;
        case ScriptOperator::NOT_EQUALS: return !(operand.has_value() && *text == *operand);
        case ScriptOperator::ADDTION: {
            // The joined text is built before the store, because text points into the very value
            // that the next line overwrites.
            std::string joined = *text + operand.value_or("");
            current = joined;
            return joined;
        }
        default: error = "Invalid operator for " + Variable; return {};
        }
    }

    if (auto* truth = std::get_if<bool>(&current)) {
        auto operand = KindedOperand<bool>(Value, variables, "bool", TruthOf, error);
        if (!operand)
            return {};
        switch (Operator) {
        case ScriptOperator::EQUALS: return *truth == *operand;
        case ScriptOperator::NOT_EQUALS: return *truth != *operand;
        // The assigned value is also the result, so assigning false ends the script run that
        // contains this statement, while inside a condition's terms it makes the term fail.
        case ScriptOperator::ASSIGN: current = *operand; return *operand;
        default: error = "Invalid operator for " + Variable; return {};
        }
    }

    if (auto* real = std::get_if<float>(&current)) {
        auto operand = KindedOperand<float>(Value, variables, "float", RealOf, error);
        if (!operand)
            return {};
        switch (Operator) {
        case ScriptOperator::ASSIGN: current = *operand; return *operand;
        case ScriptOperator::ADDTION: current = *real + *operand; return current;
        case ScriptOperator::SUBTRACT: current = *real - *operand; return current;
        // The six comparisons are all that is left here. Equality of reals is exact, so a variable
        // raised ten times by 0.1 need not equal 1.
        default: return Compare(Operator, *real, *operand);
        }
    }

    return {}; // a variable without a value takes part in nothing
}

// ---- conditions ----

std::unique_ptr<ScriptCondition> ScriptCondition::Create(ScriptWords& words, std::string& error) {
    return CreateStatement<ScriptCondition>(words, error);
}

// Reads terms until "{", then hands the words to the script parser until the matching "}". For "if
// a == 1 && b == 2 { c = 3; }" two terms and one block statement result. A block that is still
// open when the words run out is accepted as it stands.
std::optional<std::string> ScriptCondition::Parse(ScriptWords& words) {
    bool inBlock = false, closed = false;
    while (!words.empty()) {
        if (words.front() == "{") {
            words.pop_front();
            inBlock = true;
        }
        if (words.empty())
            break;
        bool term = false;
        if (words.front() == "}") {
            words.pop_front();
            if (inBlock)
                break;
            closed = true;
            term = true;
        } else if (inBlock && closed) {
            break;
        } else if (inBlock) {
            // A statement of the block that does not parse is passed over with the words it
            // took, and the block goes on after them: what is left of a mistake then shows up,
            // as a function the show has not, when the block runs. Every attempt takes a word.
            (void)MiniScript::Parse(words, SubStatements);
            continue;
        } else {
            term = true;
        }
        if (term) {
            std::string error;
            auto statement = ScriptGenericStatement::Create(words, error);
            if (!statement)
                return error;
            // The first term has no joining word before it, so it takes over that of the second.
            // In "a == 1 && b == 2" both become AND; left as OR, a true first term would start the
            // block without a look at the second.
            if (ConditionStatements.size() == 1)
                ConditionStatements.front()->Logical = statement->Logical;
            ConditionStatements.push_back(std::move(statement));
            inBlock = false;
        }
    }
    return std::nullopt;
}

// Terms are taken from left to right without precedence. In "a == 1 && b == 2 || c == 3" with a at
// 0, the first term ends the test and c is never looked at. A condition that is not met gives none
// rather than false, so the script goes on after it.
ScriptResult ScriptCondition::Resolve(VariableTable& variables, std::optional<std::string>& error) {
    error.reset();
    size_t falseOr = 0;
    bool run = false;
    for (const auto& term : ConditionStatements) {
        bool isTrue = IsTrue(term->Resolve(variables, error));
        if (term->Logical == ScriptLogicalOperator::AND) {
            if (!isTrue)
                return {};
        } else if (isTrue) {
            run = true;
            break;
        } else {
            ++falseOr;
        }
    }
    // Reached with run unset when no OR term held. An "if" without terms also stops here, as 0
    // equals 0, and its block does not run.
    if (!run && falseOr == ConditionStatements.size())
        return {};
    // A block that ended early gives false, which in turn ends the enclosing script: "return;"
    // inside an "if" leaves the whole script, not just the block.
    return MiniScript::Resolve(variables, SubStatements);
}

// ---- functions ----

std::unique_ptr<ScriptFuncStatement> ScriptFuncStatement::Create(ScriptWords& words, std::string& error) {
    return CreateStatement<ScriptFuncStatement>(words, error);
}

std::optional<std::string> ScriptFuncStatement::Parse(ScriptWords& words) {
    if (words.empty())
        return Incomplete;
    std::string word = Without(words.front(), ";");
    words.pop_front();
    // Drops every "()" pair, so "return();" and "return;" give the same name.
    for (size_t at; (at = word.find("()")) != std::string::npos;)
        word.erase(at, 2);
    FunctionName = word;
    return std::nullopt;
}

// "return" does not get here, as the script runner recognises it by name before resolving a
// statement.
ScriptResult ScriptFuncStatement::Resolve(VariableTable&, std::optional<std::string>&) {
    throw Engine::NotImplementedError("The show script has no function " + FunctionName);
}

// ---- scripts ----

std::optional<MiniScript> MiniScript::Create(const std::string& script, std::string& error) {
    ScriptWords words;
    std::string word;
    auto flush = [&] {
        if (!word.empty())
            words.push_back(std::move(word));
        // A moved-from string has no guaranteed content, so it is emptied before the next word is
        // collected. Empty words are never stored, so runs of spaces do no harm.
        word.clear();
    };
    // Only spaces and line feeds part words: a carriage return stays in its word.
    for (char c : script) {
        if (c == ' ' || c == '\n')
            flush();
        else
            word += c;
    }
    flush();
    MiniScript parsed;
    if (auto failed = Parse(words, parsed.statements)) {
        error = *failed;
        return std::nullopt;
    }
    error.clear();
    return parsed;
}

std::optional<std::string> MiniScript::Parse(ScriptWords& words,
                                             std::vector<std::unique_ptr<ScriptStatement>>& statements) {
    while (!words.empty()) {
        std::string error;
        std::unique_ptr<ScriptStatement> statement;
        if (words.front() == "if") {
            words.pop_front();
            statement = ScriptCondition::Create(words, error);
        } else if (words.front().find(';') != std::string::npos) {
            statement = ScriptFuncStatement::Create(words, error);
        } else if (words.front() == "}") {
            // The brace stays in the queue for the condition that opened the block, which uses it
            // to see that the block is over.
            break;
        } else {
            statement = ScriptGenericStatement::Create(words, error);
        }
        if (!statement)
            return error;
        statements.push_back(std::move(statement));
    }
    return std::nullopt;
}

bool MiniScript::Resolve(VariableTable& variables,
                         const std::vector<std::unique_ptr<ScriptStatement>>& statements) {
    for (const auto& statement : statements) {
        if (const auto* function = dynamic_cast<const ScriptFuncStatement*>(statement.get());
            function && function->FunctionName == "return")
            return false;
        std::optional<std::string> error;
        ScriptResult result = statement->Resolve(variables, error);
        // An error is raised at once, so the statements after it do not run.
        if (error)
            throw Engine::InvalidOperationError(*error);
        if (IsFalse(result))
            return false;
    }
    return true;
}

bool MiniScript::Run(VariableTable& variables) const { return Resolve(variables, statements); }

} // namespace Client::Activities::Songs::Legacy
