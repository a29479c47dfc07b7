#pragma once
// The user's model formula: compiled once into postfix code, then evaluated
// for each set of variable values.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "formula/code.h"
#include "formula/evaluator.h"
#include "formula/parser.h"

namespace curvola {

class Formula {
public:
    // Compiles `text` (changed in place into the prepared formula, blank-padded
    // to its length) in the variables `variable_names` (variable k is the k-th
    // name, counted from 1). `status` becomes "ok   " or "error".
    // A second compile replaces the first one: the status starts again from
    // "ok   " and the earlier code is dropped.
    void expr_compile(std::string& text, const std::vector<std::string>& variable_names,
                      std::string& status);

    // Runs the code of the last successful compile; `values` holds one value per
    // variable name, in the same order. Without a successful compile, or with
    // fewer values than names, the result is a quiet NaN and nothing is read.
    double expr_evaluate(std::span<const double> values) { return evaluator_.run(values); }

    // Whether the evaluator folds a variable or constant into the binary
    // operator that takes it as its right operand (on by default). Folding
    // changes where an operand comes from, never an operation or its order, so
    // both ways give bit-identical results; switching it re-lowers the last
    // compiled code.
    void set_folding(bool on);

    // What the last compile produced, for inspection.
    // Why the last compile failed: what was expected where, or which limit was
    // hit; empty after a successful compile.
    const std::string& failure_reason() const { return failure_reason_; }
    const std::vector<std::string>& tokens() const { return expr_tokens_; }
    const PostfixCode& code() const { return expr_code_; }
    // The postfix code by opcode names ("VAR a, CONST 2, MUL"), and the steps
    // that one evaluation runs, with the folded leaves ("VAR a, MUL_CONST 2").
    std::string listing() const { return code_listing(expr_code_, expr_bound_names_); }
    std::string step_listing() const { return evaluator_.listing(expr_bound_names_); }
    // How many steps one evaluation runs: the opcodes less the folded leaves.
    std::size_t step_count() const { return evaluator_.step_count(); }

    // The field of a variable name: a compile compares the first `name_length`
    // characters of each name, less their trailing blanks.
    static constexpr std::size_t name_length = 10;

    // Deepest nesting of parenthesised groups that a compile accepts.
    static constexpr int max_nesting = max_group_nesting;

private:
    void expr_bind_and_compile(const std::string& text, const std::vector<std::string>& names);
    void expr_tokenize(const std::string& text);
    void fail(std::string reason);

    std::string expr_status_ = "ok   ";
    std::string failure_reason_;
    std::vector<std::string> expr_bound_names_;
    std::vector<std::string> expr_tokens_;
    PostfixCode expr_code_;
    Evaluator evaluator_;
    bool folding_ = true;
};

}  // namespace curvola
