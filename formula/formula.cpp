/*
 * Compiles formula text into code ready to run: the text is normalised in place, split into
 * tokens, parsed against the bound names and loaded into the evaluator. Each compile first drops
 * the previous formula, so after a failure no old code can run.
 */
#include "formula/formula.h"

#include <utility>

#include "formula/tokens.h"
#include "runtime/fixed_text.h"

namespace curvola {

void Formula::expr_compile(std::string& text, const std::vector<std::string>& variable_names,
                           std::string& status) {
    expr_status_ = "ok   ";
    failure_reason_.clear();
    evaluator_.clear();
    prepare_operators_and_case(text);
    remove_blanks(text);
    expr_bind_and_compile(text, variable_names);
    status = expr_status_;
}

void Formula::expr_bind_and_compile(const std::string& text,
                                    const std::vector<std::string>& names) {
    expr_bound_names_.clear();
    for (const std::string& name : names) {
        expr_bound_names_.push_back(cut_to_field(name, name_length));
    }
    expr_tokenize(text);
}

void Formula::expr_tokenize(const std::string& text) {
    expr_tokens_ = split_tokens(text);
    expr_code_ = {};

    // Only the totals are compared, so ")(" passes here and is left to the parser.
    int open_count = 0;
    int close_count = 0;
    for (const std::string& token : expr_tokens_) {
        if (token == "(") ++open_count;
        if (token == ")") ++close_count;
    }
    if (open_count != close_count) {
        fail("unbalanced parentheses: " + std::to_string(open_count) + " \"(\" and " +
             std::to_string(close_count) + " \")\"");
        return;
    }

    ParseResult parsed = parse_formula(expr_tokens_, expr_bound_names_);
    if (!parsed.failure.empty()) {
        fail(std::move(parsed.failure));
        return;
    }
    expr_code_ = std::move(parsed.code);
    evaluator_.load(expr_code_, expr_bound_names_.size(), folding_);
}

// Reloads from the kept postfix code, without parsing again; with nothing loaded, the setting
// waits for the next compile.
void Formula::set_folding(bool on) {
    folding_ = on;
    if (evaluator_.loaded()) evaluator_.load(expr_code_, expr_bound_names_.size(), folding_);
}

// Clears code and evaluator together, so set_folding cannot bring a failed formula back.
void Formula::fail(std::string reason) {
    expr_status_ = "error";
    failure_reason_ = std::move(reason);
    expr_code_ = {};
    evaluator_.clear();
}

}  // namespace curvola
