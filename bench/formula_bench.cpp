// One evaluation of a model formula at 500 abscissae (x from 0.1 to 10), for
// five formulas: the compiled postfix code, the same formulas as C++ lambdas
// (the limit), and, when it is installed, muparser compiled once.
// Compare "per_point" between rows of one run.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "curves/model_library.h"
#include "formula/formula.h"
#include "runtime/fixed_text.h"

#if defined(CURVOLA_WITH_MUPARSER) && __has_include(<muParser.h>)
#include <muParser.h>
#define CURVOLA_BENCH_MUPARSER 1
#endif

namespace {

constexpr int point_count = 500;
constexpr double a = 2.0, b = 0.5, c = 1.5, d = 0.1;

struct BenchFormula {
    const char* name;
    const char* text;           // as the model library compiles it
    const char* muparser_text;  // the same formula in muparser's spelling
    double (*direct)(double x);
};

constexpr std::array<BenchFormula, 5> formulas = {{
    {"F1", "a*exp(-b*x)", "a*exp(-b*x)", [](double x) { return a * std::exp(-b * x); }},
    {"F2", "a*x^3+b*x^2+c*x+d", "a*x^3+b*x^2+c*x+d",
     [](double x) { return a * std::pow(x, 3.0) + b * std::pow(x, 2.0) + c * x + d; }},
    {"F3", "a*sin(b*x+c)+d*cos(x)", "a*sin(b*x+c)+d*cos(x)",
     [](double x) { return a * std::sin(b * x + c) + d * std::cos(x); }},
    {"F4", "sqrt(a+x^2)/(1+log(x+c))", "sqrt(a+x^2)/(1+ln(x+c))",
     [](double x) { return std::sqrt(a + std::pow(x, 2.0)) / (1.0 + std::log(x + c)); }},
    {"F5", "(a+b*x)/(1+c*x+d*x^2)", "(a+b*x)/(1+c*x+d*x^2)",
     [](double x) { return (a + b * x) / (1.0 + c * x + d * std::pow(x, 2.0)); }},
}};

std::vector<double> abscissae() {
    std::vector<double> xs(point_count);
    for (int i = 0; i < point_count; ++i) xs[static_cast<std::size_t>(i)] = 0.1 + 9.9 * i / (point_count - 1);
    return xs;
}

void count_points(benchmark::State& state) {
    state.counters["per_point"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * point_count,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void bench_compiled(benchmark::State& state, const BenchFormula& f) {
    curvola::Formula formula;
    std::string text = curvola::padded_to(f.text, 255);
    std::string status;
    formula.expr_compile(text, curvola::padded_model_variable_names(), status);
    if (status != "ok   ") {
        state.SkipWithError("formula did not compile");
        return;
    }
    const std::vector<double> xs = abscissae();
    std::array<double, 12> values = {0.0, 0.0, a, b, c, d, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (auto _ : state) {
        for (const double x : xs) {
            values[0] = x;
            values[1] = x;
            benchmark::DoNotOptimize(formula.expr_evaluate(values));
        }
    }
    count_points(state);
}

// The formula index is a template argument so that the lambda is inlined.
template <std::size_t index>
void bench_direct(benchmark::State& state) {
    constexpr auto direct = formulas[index].direct;
    const std::vector<double> xs = abscissae();
    for (auto _ : state) {
        for (const double x : xs) benchmark::DoNotOptimize(direct(x));
    }
    count_points(state);
}

// The C99 power function by itself, which the compiled F2, F4 and F5 call for
// each "^" (muparser multiplies out small whole exponents instead).
void bench_power_call(benchmark::State& state) {
    const std::vector<double> xs = abscissae();
    double exponent = 2.0;
    benchmark::DoNotOptimize(exponent);
    for (auto _ : state) {
        for (const double x : xs) benchmark::DoNotOptimize(std::pow(x, exponent));
    }
    count_points(state);
}

#ifdef CURVOLA_BENCH_MUPARSER
void bench_muparser(benchmark::State& state, const BenchFormula& f) {
    double x = 0.0, pa = a, pb = b, pc = c, pd = d;
    mu::Parser parser;
    try {
        parser.DefineVar("x", &x);
        parser.DefineVar("a", &pa);
        parser.DefineVar("b", &pb);
        parser.DefineVar("c", &pc);
        parser.DefineVar("d", &pd);
        parser.SetExpr(f.muparser_text);
        parser.Eval();  // compiles the bytecode once
    } catch (const mu::Parser::exception_type& e) {
        state.SkipWithError(e.GetMsg().c_str());
        return;
    }
    const std::vector<double> xs = abscissae();
    for (auto _ : state) {
        for (const double value : xs) {
            x = value;
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    count_points(state);
}
#endif

// Every evaluation must agree with its lambda before anything is timed. The
// compiler may turn a lambda's pow(x, 2.0) into x * x, which can differ from
// the power function in the last place, so agreement is to a few units there.
bool values_agree() {
    bool ok = true;
    for (const BenchFormula& f : formulas) {
        curvola::Formula formula;
        std::string text = f.text;
        std::string status;
        formula.expr_compile(text, curvola::padded_model_variable_names(), status);
        for (const double x : abscissae()) {
            const std::array<double, 12> values = {x, x, a, b, c, d, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
            const double got = formula.expr_evaluate(values);
            const double expected = f.direct(x);
            if (!(std::fabs(got - expected) <= 4e-16 * std::fabs(expected))) {
                std::fprintf(stderr, "%s at x = %.17g: %.17g, expected %.17g\n", f.name, x, got,
                             expected);
                ok = false;
                break;
            }
        }
    }
    return ok;
}

template <std::size_t index>
void register_formula() {
    const BenchFormula& f = formulas[index];
    benchmark::RegisterBenchmark((std::string("compiled/") + f.name).c_str(), bench_compiled, f);
    benchmark::RegisterBenchmark((std::string("lambda/") + f.name).c_str(), bench_direct<index>);
#ifdef CURVOLA_BENCH_MUPARSER
    benchmark::RegisterBenchmark((std::string("muparser/") + f.name).c_str(), bench_muparser, f);
#endif
}

template <std::size_t... index>
void register_all(std::index_sequence<index...>) {
    (register_formula<index>(), ...);
}

}  // namespace

int main(int argc, char** argv) {
    if (!values_agree()) return EXIT_FAILURE;
    register_all(std::make_index_sequence<formulas.size()>());
    benchmark::RegisterBenchmark("power_call/x^2", bench_power_call);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
