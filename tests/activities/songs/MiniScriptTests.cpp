/*
 * Parses short scripts, runs them on a table of variables and checks the result, the table
 * afterwards, the parsed statements and the error messages. Create returns either a script or
 * nothing with an error text; Run then changes the caller's table in place, so the effects of
 * earlier statements stay when a later one stops the script or throws. Since runs leave their
 * marks, each case starts from a new table made by Variables.
 */
#include "activities/songs/legacy/MiniScript.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace Client::Activities::Songs::Legacy;

namespace {

// The kind of value a variable holds decides what it accepts: count takes numbers, flag takes
// truth values and name takes text. The entry none exists but has no value, which is different
// from a name that is not in the table at all.
VariableTable Variables() {
    return {{"count", 0.0f},
            {"flag", true},
            {"name", std::string("ben")},
            {"hello", std::string("hi")},
            {"a", 1.0f},
            {"b", 0.0f},
            {"c", 0.0f},
            {"itemIndex0", 2.0f},
            {"other", false},
            {"none", VariableValue{}}};
}

// A parsing error is thrown as a plain runtime_error marked with "parse:", apart from the engine
// errors that Run raises. The result is false when a return or a false statement ended the script
// early.
bool RunScript(const std::string& script, VariableTable& variables) {
    std::string error;
    auto parsed = MiniScript::Create(script, error);
    if (!parsed)
        throw std::runtime_error("parse: " + error);
    return parsed->Run(variables);
}

// Returns the message only if Create gave no script, so an empty result means that the text was
// parsed.
std::string ParseError(const std::string& script) {
    std::string error;
    auto parsed = MiniScript::Create(script, error);
    return parsed ? std::string() : error;
}

} // namespace

TEST(MiniScript, RunsToItsEndOrStopsAtReturnOrAFalseStatement) {
    struct Case {
        const char* Script;
        bool Result;
        // Only the variables that matter to the case; the others are not compared.
        std::vector<std::pair<std::string, VariableValue>> After;
    };
    // An assignment is also a statement with a truth value: "flag = false;" stores false and then
    // stops the script, so count keeps 0. A return inside a block ends the whole script, not just
    // the block. A block without a condition is not run, and a stray closing brace ends the script
    // with true, leaving b at 0.
    const Case cases[] = {
        {"", true, {}},
        {"  \n \n ", true, {}},
        {"count = 5; count += 1; count -= 0.5;", true, {{"count", 5.5f}}},
        {"flag = false; count = 9;", false, {{"flag", false}, {"count", 0.0f}}},
        {"itemIndex0 == 2", true, {}},
        {"itemIndex0 == 3 count = 1;", false, {{"count", 0.0f}}},
        {"return; count = 1;", false, {{"count", 0.0f}}},
        {"return(); count = 1;", false, {}},
        {"name = hello;", true, {{"name", std::string("hi")}}},
        {"name = \"hello\";", true, {{"name", std::string("hello")}}},
        {"name += \"_x\";", true, {{"name", std::string("ben_x")}}},
        // A number is no text: the variable is left without a value, and is passed over after.
        {"name = 5; name == \"ben\" count = 2;", true, {{"name", VariableValue{}}, {"count", 2.0f}}},
        {"none == \"x\"", true, {}},
        {"flag = $other;", false, {{"flag", false}}},
        {"count = $a; count > 0.5", true, {{"count", 1.0f}}},
        {"if a == 1 { b = 2; } c = 3;", true, {{"b", 2.0f}, {"c", 3.0f}}},
        {"if a == 2 { b = 2; } c = 3;", true, {{"b", 0.0f}, {"c", 3.0f}}},
        {"if a == 1 || b == 1 { return; } c = 3;", false, {{"c", 0.0f}}},
        {"if a == 2 || b == 1 { return; } c = 3;", true, {{"c", 3.0f}}},
        {"if a == 1 && b == 1 { c = 1; }", true, {{"c", 0.0f}}},
        {"if a == 1 and b == 0 { c = 1; }", true, {{"c", 1.0f}}},
        {"if { b = 2; }", true, {{"b", 0.0f}}},
        {"if a == 1 { if b == 0 { c = 7; } }", true, {{"c", 7.0f}}},
        {"if a == 1 { return; } c = 3;", false, {{"c", 0.0f}}},
        {"a = 1; } b = 2;", true, {{"b", 0.0f}}},
        // A carriage return stays in its word; a number or truth value is still read round it.
        {"count = 4\r\nflag = false\r\n", false, {{"count", 4.0f}, {"flag", false}}},
        // A mistake in a block is passed over word by word at parsing; a block that does not
        // run never meets what is left of it.
        {"if a == 2 { b is 2; c = 3; } count = 1;", true, {{"c", 0.0f}, {"count", 1.0f}}},
    };
    for (const auto& c : cases) {
        auto variables = Variables();
        bool result = false;
        try {
            result = RunScript(c.Script, variables);
        } catch (const std::exception& e) {
            // An exception is noted against its script and the loop goes on, so one bad case does
            // not hide the others.
            ADD_FAILURE() << "\"" << c.Script << "\": " << e.what();
            continue;
        }
        EXPECT_EQ(result, c.Result) << c.Script;
        for (const auto& [name, value] : c.After)
            EXPECT_EQ(variables.at(name), value) << c.Script << ": " << name;
    }
}

TEST(MiniScript, ReportsWhatDoesNotParseAtTopLevelAndInsideABlock) {
    EXPECT_EQ(ParseError("x ="), "Incompleted script");
    EXPECT_EQ(ParseError("x is 5"), "No operation is given!");
    EXPECT_EQ(ParseError("if a =="), "Incompleted script");
    // A mistake inside a block is not reported at parsing: the failing attempts drop "b", then
    // "is", and "2;" is read as a function and "c = 3;" as an assignment.
    EXPECT_EQ(ParseError("if a == 1 { b is 2; c = 3; }"), "");
    EXPECT_EQ(ParseError("if a == 1 { b = }"), "");
    EXPECT_EQ(ParseError("count = 1;"), "");

    std::string error;
    auto parsed = MiniScript::Create("if a == 1 { b = 2; } c = 3;", error);
    ASSERT_TRUE(parsed);
    // The if with its block is one statement and "c = 3;" is the other; what stands in the block
    // is counted in SubStatements.
    ASSERT_EQ(parsed->statements.size(), 2u);
    auto* condition = dynamic_cast<ScriptCondition*>(parsed->statements[0].get());
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->ConditionStatements.size(), 1u);
    EXPECT_EQ(condition->SubStatements.size(), 1u);

    parsed = MiniScript::Create("if a == 1 { b is 2; c = 3; } count = 1;", error);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->statements.size(), 2u);
    condition = dynamic_cast<ScriptCondition*>(parsed->statements[0].get());
    ASSERT_NE(condition, nullptr);
    // What is left of the faulty block is two statements: the function read from "2;", whose name
    // loses the semicolon, and the assignment to c. The statement after the block is still parsed,
    // hence two at top level.
    ASSERT_EQ(condition->SubStatements.size(), 2u);
    auto* function = dynamic_cast<ScriptFuncStatement*>(condition->SubStatements[0].get());
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->FunctionName, "2");
    EXPECT_NE(dynamic_cast<ScriptGenericStatement*>(condition->SubStatements[1].get()), nullptr);

    // The first condition has no operator before it and takes the one in front of the second, so
    // both hold AND. An empty block is accepted.
    parsed = MiniScript::Create("if a == 1 && b == 2 { }", error);
    condition = dynamic_cast<ScriptCondition*>(parsed->statements[0].get());
    ASSERT_EQ(condition->ConditionStatements.size(), 2u);
    EXPECT_EQ(condition->ConditionStatements[0]->Logical, ScriptLogicalOperator::AND) << "takes the second's";
    EXPECT_EQ(condition->ConditionStatements[1]->Logical, ScriptLogicalOperator::AND);
}

TEST(MiniScript, AFailingStatementRaisesItsMessageAndKeepsWhatRanBefore) {
    struct Case {
        const char* Script;
        const char* Message;
    };
    const Case cases[] = {
        {"missing = 1;", "missing is undefined!"},
        {"name = $count;", "Variable count is undefined, or it is not a string type!"},
        {"flag = $count;", "Variable count is undefined, or it is not a bool type!"},
        {"count = $flag;", "Variable flag is undefined, or it is not a float type!"},
        {"name > \"a\"", "Invalid operator for name"},
        {"flag += true;", "Invalid operator for flag"},
        {"flag = yes;", "Variable yes is undefined, or it is not a bool type!"},
        {"flag = 5;", "5 is not a bool type!"},
        {"count = \"five\";", "five is not a float type!"},
        {"if missing == 1 && a == 1 { c = 1; }", "missing is undefined!"},
    };
    for (const auto& c : cases) {
        auto variables = Variables();
        try {
            // The leading "b = 4;" runs before each failing statement. As b starts at 0, finding 4
            // afterwards shows that the failure did not undo earlier work.
            RunScript(std::string("b = 4; ") + c.Script, variables);
            ADD_FAILURE() << c.Script << " ran";
        } catch (const Engine::InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), c.Message) << c.Script;
        }
        EXPECT_EQ(variables.at("b"), VariableValue(4.0f)) << c.Script;
    }
    // A later term that resolves cleanly clears an earlier term's message.
    auto variables = Variables();
    // The undefined variable makes the first term fail, but a == 1 holds, so the block runs and
    // nothing is thrown. In the table above the same term joined by && does raise its message.
    EXPECT_TRUE(RunScript("if missing == 1 || a == 1 { c = 1; }", variables));
    EXPECT_EQ(variables.at("c"), VariableValue(1.0f));
    // Only "return" is a function; one written without spaces is a function of another name.
    variables = Variables();
    EXPECT_THROW(RunScript("x=5;", variables), Engine::NotImplementedError);
    // So is a return with a carriage return after it, and a block's mistake once the block runs;
    // what ran before stays.
    const char* unresolved[] = {"count = 4;\r\nreturn;\r\ncount = 8;",
                                "count = 4; if a == 1 { b is 2; c = 3; }"};
    // Both scripts set count to 4 and then meet a function that is not known. The first never
    // reaches "count = 8;", and the second stops at the function "2" before "c = 3;", so c stays
    // 0.
    for (const char* script : unresolved) {
        variables = Variables();
        EXPECT_THROW(RunScript(script, variables), Engine::NotImplementedError) << script;
        EXPECT_EQ(variables.at("count"), VariableValue(4.0f)) << script;
        EXPECT_EQ(variables.at("c"), VariableValue(0.0f)) << script;
    }
}
