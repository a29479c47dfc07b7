#pragma once
// The curve builder: recomputes the fitted curve and its bands from the fit's
// files and the request in the current directory, and writes the curve files.
#include <memory>

namespace curvola {

class CurveBuilder {
public:
    CurveBuilder();
    ~CurveBuilder();
    CurveBuilder(const CurveBuilder&) = delete;
    CurveBuilder& operator=(const CurveBuilder&) = delete;

    // Reads DADOS.DAD, SOAIS.DAD and "inifim.d", writes GRAFIC3.DAT,
    // GRAF2SUP.DAT, GRAF2INF.DAT, Predict_sup.dat, Predict_inf.dat and, last,
    // AVS. Failures end the program (RuntimeFileError, ProgramExit).
    void build_curve_files();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace curvola
