/*
 * Computes one value of a curve: a model number picks one of the closed formulas 1 to 208, which
 * is worked out at X from up to seven parameters. The powers of X are formed first, then a single
 * switch returns the result. Logarithms, roots, exponentials, arc and hyperbolic functions pass
 * through the checked wrappers, so the order in which a formula calls them is part of its
 * behaviour; powers, plain trigonometry and divisions follow ordinary floating-point rules.
 * Nothing is kept between calls here, and a number outside the table yields NaN.
 */
#include "curves/builtin_models.h"

#include <cmath>
#include <limits>

#include "runtime/checked_math.h"

namespace curvola {

namespace {

// The functions that can fail report through the math-error hook; the power
// and the trigonometric functions never report.
double ln(double v) { return checked_log(v); }
// The trailing underscore keeps these helpers apart from the C library functions of the same name,
// which <cmath> may also declare globally.
double sqrt_(double v) { return checked_sqrt(v); }
double exp_(double v) { return checked_exp(v); }
double asin_(double v) { return checked_asin(v); }
double acos_(double v) { return checked_acos(v); }
double sinh_(double v) { return checked_sinh(v); }
double cosh_(double v) { return checked_cosh(v); }
// Goes straight to std::pow, so bad input shows only in the result: a negative base with a
// fractional exponent, such as -8 to the power 0.5, gives NaN, and zero to a negative power gives
// infinity.
double pow_(double u, double v) { return std::pow(u, v); }

}  // namespace

// Every formula keeps its grouping as written, left to right within one rank.
// Where a formula calls more than one function that can report an error, the
// calls are made into locals first so that they run in the written order.
double builtin_model_value(int model_number, double X, const ModelParameters& p) {
    // All seven are read whatever the model, so p must hold at least seven entries even for model
    // 1, which uses only A. Entries after the seventh have no effect here.
    const double A = p[0], B = p[1], C = p[2], D = p[3], E = p[4], F = p[5], G = p[6];
    const double X2 = X * X;
    const double X3 = X2 * X;
    // The way each power is multiplied up fixes its rounding, so regrouping can change the last
    // digits of a result. The powers are formed on every call; for X = 1e60 the sixth overflows to
    // infinity, yet model 6, which does not use it, stays finite.
    const double X4 = X2 * X2;
    const double X5 = X4 * X;
    const double X6 = X2 * X4;

    // The number is the only link between a stored fit and its formula, so renumbering a case
    // would silently give existing fits another curve.
    switch (model_number) {
        case 1: return A;
        case 2: return A * X;
        case 3: return A * X2;
        // No division in this table is guarded: at X = 0 this gives an infinity, or NaN when A is
        // 0 too, and no report is made.
        case 4: return A / X;
        case 5: return A / X2;
        case 6: return A * X + B;
        case 7: return A * X2 + B;
        case 8: return A / X + B;
        case 9: return A / X2 + B;
        case 10: return A * pow_(X, B);
        case 11: return A * exp_(B * X);
        // For X between 0 and 1 the logarithm is valid but negative, so a fractional B turns the
        // power into NaN without a report.
        case 12: return A * pow_(ln(X), B);
        case 13: return A * exp_(B / X);
        case 14: return A * X3;
        case 15: return A * X4;
        case 16: return 1.0 / (A * X + B);
        // A is the constant and B the slope here, the reverse of model 16. For A = 1, B = 2, X =
        // 3, model 16 gives 1/5 and this one 3/7.
        case 17: return X / (B * X + A);
        case 18: return A * pow_(B, X);
        case 19: return A * pow_(B, 1.0 / X);
        case 20: return A * pow_(X, B * X);
        case 21: return A * pow_(X, B / X);
        case 22: return B * ln(X) + A;
        case 23: return 1.0 / (B * ln(X) + A);
        case 24: return A * X + B * X2;
        // The root is real only while X lies within sqrt(A) of B. With A = 25 and B = 1, X = 4
        // gives sqrt(16) = 4, but X = 7 passes -11 to the checked root.
        case 25: return sqrt_(A - (X - B) * (X - B));
        case 26: return X / (B * X2 + A);
        case 27: return A * pow_(B, X) * pow_(X, C);
        case 28: return A * pow_(B, 1.0 / X) * pow_(X, C);
        // The exponent carries no minus sign, so the curve is a bell only for negative C: at X - B
        // = 2, C = -4 gives A times 0.37, while C = 4 gives A times 2.72.
        case 29: return A * exp_((X - B) * (X - B) / C);
        case 30: {
            // Taken once and used twice, so an X outside the logarithm's domain meets the checked
            // call once, not twice.
            const double l = ln(X);
            return A * exp_((l - B) * (l - B) / C);
        }
        case 31: return 1.0 / ((X + B) * (X + B) * A + C);
        // With fractional B and C the result is real only for X from 0 to 1, since beyond either
        // end one base is negative.
        case 32: return A * pow_(X, B) * pow_(1.0 - X, C);
        case 33: return B / X + A + C / X2;
        case 34: return A * X + B * X2 + C * X3;
        case 35: return B * X + A + C / X;
        case 36: return B * X + A + C * X2;
        case 37: return A * pow_(X / B, C) * exp_(X / B);
        case 38: return 1.0 / (B * X + A + C / X);
        // C is the centre here and B scales the squared distance; in model 25 the centre is B.
        case 39: return sqrt_(A - (X - C) * (X - C) * B);
        case 40: return B * X + A + C / X2;
        case 41: return B * X2 + A + C / X;
        case 42: return A * pow_(X, C * X + B);
        case 43: return A * pow_(X, C / X + B);
        case 44: return A * pow_(X, C * ln(X) + B);
        case 45: return A * pow_(X, B * X + C * X2);
        case 46: return A * exp_(B * X + C * sqrt_(X));
        case 47: return A * exp_(B / X + C * X);
        case 48: return (A + X) / (C * X + B);
        case 49: return (A + X) / (C * X2 + B);
        // Models 50 to 53 have A as the constant term and B as the slope, unlike models 24 and 34,
        // which have no constant and start with A on X.
        case 50: return B * X + A + C * X2 + D * X3;
        case 51: return B * X + A + C * X2 + D * X3 + E * X4;
        case 52: return B * X + A + C * X2 + D * X3 + E * X4 + F * X5;
        // The only formula that uses G. With all parameters 1 and X = 2 it gives 127.
        case 53: return B * X + A + C * X2 + D * X3 + E * X4 + F * X5 + G * X6;
        case 54: {
            // C++ leaves open which operand of a sum is evaluated first. Separate statements
            // settle it, so when both exponentials overflow the one with B is met first.
            const double e1 = exp_(B * X);
            const double e2 = exp_(D * X);
            return A * e1 + C * e2;
        }
        case 55: {
            const double e1 = exp_(B * X);
            const double e2 = exp_(C * X);
            return A * (e1 - e2);
        }
        case 56: return A * pow_(X, B) + C * pow_(X, D);
        case 57: return B * exp_(C * X) + A;
        // Levels off at A only when B * X is negative: A = 2, B = -1, X = 1 gives 2 * (1 - 0.368),
        // about 1.26.
        case 58: return A * (1.0 - exp_(B * X));
        case 59: return A * std::cos(B * X);
        case 60: return A * std::cos(B * X + C);
        case 61: return A * std::sin(B * X);
        case 62: return A * std::sin(B * X + C);
        case 63: return A * std::tan(B * X);
        case 64: return A * std::tan(B * X + C);
        // The arc cosine needs B * X within -1 to 1, so B = 0.5 allows X from -2 to 2.
        case 65: return A * acos_(B * X) + C;
        case 66: return A * std::atan(B * X) + C;
        case 67: return A * asin_(B * X) + C;
        case 68: return A * std::tan(B * X + C) + D;
        case 69: return A * std::sin(B * X + C) + D;
        case 70: return A * std::cos(B * X + C) + D;
        case 71: return A * std::cos(D * X) + B * std::cos(2.0 * D * X) + C * std::cos(3.0 * D * X);
        case 72:
            // The phase D is added to each harmonic unscaled, so at X = 0 all three cosines are
            // equal and the sum is (A + B + C) * cos(D).
            return A * std::cos(E * X + D) + B * std::cos(2.0 * E * X + D) +
                   C * std::cos(3.0 * E * X + D);
        case 73:
            return A * std::cos(E * X + D) + B * std::cos(2.0 * E * X + D) +
                   C * std::cos(3.0 * E * X + D) + F;
        case 74: return A * pow_(X, B) + C;
        case 75: return A * pow_(X, B) + C * pow_(X, D) + E;
        case 76: {
            const double e1 = exp_(B * X);
            const double e2 = exp_(D * X);
            return A * e1 + C * e2 + E;
        }
        case 77: return A * pow_(X, B) + C * exp_(D * X);
        case 78: return A * pow_(X, B) + C * exp_(D * X) + E;
        case 79: return A * pow_(X, B) * pow_(C - X, D);
        // The inner exponential is always worked out first, being the argument of the outer.
        // Overflow comes early: with B = 1, C * X = 7 makes the outer exponent about 1097, well
        // past the limit near 709.
        case 80: return A * exp_(B * exp_(C * X));
        case 81: return A / (B * exp_(C * X) + 1.0);
        case 82: return A / (pow_(X, C) + B);
        // The power is called twice to form the square; as it never reports, the repetition costs
        // time but cannot double a report.
        case 83: return A / ((B * pow_(X, C) + 1.0) * (B * pow_(X, C) + 1.0));
        // For positive C and D the curve runs from A / D at X = 0 towards B for large X: A = 2, B
        // = 3, D = 4 starts at 0.5 and approaches 3.
        case 84: return (B * pow_(X, C) + A) / (pow_(X, C) + D);
        case 85: return pow_(B * X + A, C);
        case 86: return pow_(B * sqrt_(X) + A, C);
        case 87: return 1.0 / (B * pow_(X, C) + A);
        case 88: return 1.0 / pow_(B * exp_(C * X) + A, D);
        case 89: return A * exp_(B / X) + C;
        case 90: return 1.0 / (A * X + B) + C;
        case 91: return X / (B * X + A) + C;
        case 92: return A * pow_(X, B) * pow_(C - X, D) + E;
        case 93: return A * exp_(B * exp_(C * X)) + D;
        case 94: return A / (B * exp_(C * X) + 1.0) + D;
        // Equals e^A * e^(B/X) * X^C for positive X, but the power is taken through the checked
        // logarithm, so X of 0 or below reaches a call that can report.
        case 95: return exp_(B / X + A + C * ln(X));
        case 96: return A / ((B * pow_(X, C) + 1.0) * (B * pow_(X, C) + 1.0)) + D;
        case 97: return (B * pow_(X, C) + A) / (pow_(X, C) + D) + E;
        case 98: return pow_(B * X + A, C) + D;
        case 99: return pow_(B * sqrt_(X) + A, C) + D;
        case 100: return 1.0 / (B * pow_(X, C) + A) + D;
        case 101: return 1.0 / pow_(B * exp_(C * X) + A, D) + E;
        case 102: return A * exp_(B * pow_(X, C));
        case 103: return A * exp_(B * pow_(X, C)) + D;
        case 104: return (B * X + A) / (C * X + 1.0 + D * X2);
        case 105: return A * pow_(X, B * pow_(X, C));
        case 106: return X / (B * X + A + C * sqrt_(X));
        case 107: return 1.0 / pow_(B * X2 + A, C);
        case 108: return A * pow_(ln(X), B) + C;
        case 109: return A * ln(X + B);
        case 110: return A * ln(X + B) + C;
        case 111: return A * pow_(X, B) + C * exp_(D / X);
        case 112: return A / X + B * pow_(X, C);
        case 113: return A / X + B * exp_(C / X);
        case 114: return A / X + B * exp_(C * X);
        case 115: return A * X * exp_(B * X);
        case 116: return A * exp_(B * X) / X;
        case 117: return A * exp_(B / X) / X;
        case 118: return A * pow_(X, B * pow_(X, C)) + D;
        case 119: return X / (B * X + A + C * sqrt_(X)) + D;
        case 120: return 1.0 / pow_(B * X2 + A, C) + D;
        case 121: return A * pow_(X, B) * ln(X);
        // At X = 1 the logarithm is a valid 0 and the division gives an infinity, or NaN when A is
        // 0, without a report.
        case 122: return A * pow_(X, B) / ln(X);
        case 123: return A * pow_(X, B) * ln(X + C);
        case 124: return A * pow_(X, B) + C * exp_(D / X) + E;
        case 125: return A / X + B * pow_(X, C) + D;
        case 126: return A / X + B * exp_(C / X) + D;
        case 127: return A / X + B * exp_(C * X) + D;
        // From here to 147 most formulas are an earlier one plus a constant under the next free
        // letter: this is model 18 plus C, and 135 is model 27 plus D.
        case 128: return A * pow_(B, X) + C;
        case 129: return A * pow_(B, 1.0 / X) + C;
        case 130: return A * pow_(X, B * X) + C;
        case 131: return A * pow_(X, B / X) + C;
        case 132: return 1.0 / (B * ln(X) + A) + C;
        case 133: return A * pow_(ln(X + B), C);
        case 134: return A * pow_(ln(X + B), C) + D;
        case 135: return A * pow_(B, X) * pow_(X, C) + D;
        case 136: return A * pow_(B, 1.0 / X) * pow_(X, C) + D;
        case 137: {
            const double l = ln(X);
            return A * exp_((l - B) * (l - B) / C) + D;
        }
        case 138: return 1.0 / ((X + B) * (X + B) * A + C) + D;
        case 139: return A * pow_(X / B, C) * exp_(X / B) + D;
        case 140: return A * exp_((X - B) * (X - B) / C) + D;
        case 141: return 1.0 / (B * X + A + C / X) + D;
        case 142: return A * pow_(X, C * X + B) + D;
        case 143: return A * pow_(X, C / X + B) + D;
        case 144: return A * pow_(X, C * ln(X) + B) + D;
        case 145: return A * pow_(X, B * X + C * X2) + D;
        case 146: return A * exp_(B * X + C * sqrt_(X)) + D;
        case 147: return A * exp_(B / X + C * X) + D;
        case 148: return D * X + (A + X) / (C * X + B);
        case 149: return (A + X) / (C * X2 + B) + D;
        case 150: return A * sinh_(B * X);
        case 151: return A * cosh_(B * X);
        case 152: return sqrt_(A - (X - B) * (X - B)) + C;
        case 153: return sqrt_(A - (X - C) * (X - C) * B) + D;
        case 154: return A * cosh_(B * X) + C;
        case 155: return A * sinh_(B * X);
        case 156: return D * X + sqrt_(A - (X - C) * (X - C) * B);
        case 157: return C * X + A * pow_(X, B / X);
        case 158: return 1.0 / (B * ln(X) + A) + C * X;
        case 159: return A * pow_(ln(X + B), C) + D * X;
        case 160: return A * pow_(ln(X + B), C) + D * X2;
        // Models 161 to 173 add a straight line D * X to earlier three-parameter formulas, here
        // model 27. The added term vanishes at X = 0, so it cannot act as an offset.
        case 161: return D * X + A * pow_(B, X) * pow_(X, C);
        case 162: return D * X + A * pow_(B, 1.0 / X) * pow_(X, C);
        case 163: {
            const double l = ln(X);
            return D * X + A * exp_((l - B) * (l - B) / C);
        }
        case 164: return D * X + 1.0 / ((X + B) * (X + B) * A + C);
        case 165: return D * X + A * pow_(X / B, C) * exp_(X / B);
        case 166: return D * X + A * exp_((X - B) * (X - B) / C);
        case 167: return D * X + 1.0 / (B * X + A + C / X);
        case 168: return D * X + A * pow_(X, C * X + B);
        case 169: return D * X + A * pow_(X, C / X + B);
        case 170: return D * X + A * pow_(X, C * ln(X) + B);
        case 171: return D * X + A * pow_(X, B * X + C * X2);
        case 172: return D * X + A * exp_(B * X + C * sqrt_(X));
        case 173: return D * X + A * exp_(B / X + C * X);
        case 174: return D * X2 + (A + X) / (C * X + B);
        case 175: return D * X + (A + X) / (C * X2 + B);
        case 176: return A * sinh_(B * X) + C * X;
        case 177: return A * cosh_(B * X) + C * X;
        case 178: return C * X + sqrt_(A - (X - B) * (X - B));
        case 179: return D * X3 + sqrt_(A - (X - C) * (X - C) * B);
        case 180: return A * cosh_(B * X) + C * X2;
        case 181: return A * sinh_(B * X) + C * X2;
        case 182: return D * X2 + sqrt_(A - (X - C) * (X - C) * B);
        case 183: return C * ln(X) + A * pow_(X, B / X);
        case 184: {
            const double l = ln(X);
            return 1.0 / (B * l + A) + C * l;
        }
        case 185: {
            // The shifted logarithm comes first. With B = 2 and X = -1 it is ln(1) = 0 and only
            // the plain one fails; with X = -3 both arguments are bad and the shifted one is met
            // first.
            const double lb = ln(X + B);
            const double l = ln(X);
            return A * pow_(lb, C) + D * l;
        }
        case 186: {
            const double lb = ln(X + B);
            const double l = ln(X);
            // The added term is the logarithm squared, so for positive D it is never negative, on
            // either side of X = 1.
            return A * pow_(lb, C) + l * l * D;
        }
        case 187: return D * ln(X) + A * pow_(B, X) * pow_(X, C);
        case 188: return D * ln(X) + A * pow_(B, 1.0 / X) * pow_(X, C);
        case 189: {
            const double l = ln(X);
            return D * l + A * exp_((l - B) * (l - B) / C);
        }
        case 190: return D * ln(X) + 1.0 / ((X + B) * (X + B) * A + C);
        case 191: {
            const double l = ln(X);
            return D * l + A * pow_(X / B, C) * exp_(X / B);
        }
        case 192: {
            const double l = ln(X);
            return D * l + A * exp_((X - B) * (X - B) / C);
        }
        case 193: return D * ln(X) + 1.0 / (B * X + A + C / X);
        case 194: return D * ln(X) + A * pow_(X, C * X + B);
        case 195: return D * ln(X) + A * pow_(X, C / X + B);
        case 196: {
            const double l = ln(X);
            return D * l + A * pow_(X, C * l + B);
        }
        case 197: return D * ln(X) + A * pow_(X, B * X + C * X2);
        case 198: {
            // The nested root runs before the exponential, so the order is logarithm, root,
            // exponential; a negative X is met by the logarithm first.
            const double l = ln(X);
            const double e = exp_(B * X + C * sqrt_(X));
            return D * l + A * e;
        }
        case 199: {
            const double l = ln(X);
            return D * l + A * exp_(B / X + C * X);
        }
        case 200: {
            const double l = ln(X);
            return (A + X) / (C * X + B) + l * l * D;
        }
        case 201: return D * ln(X) + (A + X) / (C * X2 + B);
        case 202: {
            // The hyperbolic sine precedes the logarithm here, whereas models 191 and 192 take the
            // logarithm first. With B = 1 and X = -800 both calls fail, and the overflow is met
            // before the bad logarithm.
            const double s = sinh_(B * X);
            const double l = ln(X);
            return A * s + C * l;
        }
        case 203: {
            const double c = cosh_(B * X);
            const double l = ln(X);
            return A * c + C * l;
        }
        case 204: {
            const double l = ln(X);
            const double q = sqrt_(A - (X - B) * (X - B));
            return C * l + q;
        }
        case 205: {
            const double l = ln(X);
            const double q = sqrt_(A - (X - C) * (X - C) * B);
            return D * l + q;
        }
        case 206: {
            const double c = cosh_(B * X);
            const double l = ln(X);
            return A * c + l * l * C;
        }
        case 207: {
            const double s = sinh_(B * X);
            const double l = ln(X);
            return A * s + l * l * C;
        }
        case 208: {
            // The root comes before the logarithm, the reverse of model 205; keep each order as it
            // stands, since it decides which failure is met first.
            const double q = sqrt_(A - (X - C) * (X - C) * B);
            const double l = ln(X);
            return q + l * l * D;
        }
        // Reached by 0, negative numbers and anything above 208. No report is made, and since NaN
        // compares unequal even to itself, a caller has to test for it with std::isnan.
        default: return std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace curvola
