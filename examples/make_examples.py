#!/usr/bin/env python3
"""Writes the example directories beside this script.

Each data example is a real least-squares fit: the parameters come from a
Gauss-Newton iteration on the (unweighted) sum of squared residuals, the
covariance matrix is s^2 (J^T J)^-1 at the solution, with s^2 the sum of squared
residuals divided by n - k, and the residual sigma is s. The data themselves are
a smooth function plus fixed pseudo-random noise, so the files are the same on
every run. Run it again after changing it: python3 examples/make_examples.py
"""
import math
import os
import random
from decimal import Decimal, ROUND_HALF_EVEN

HERE = os.path.dirname(os.path.abspath(__file__))


def solve(a, b):
    """Solves a x = b by Gauss-Jordan elimination with partial pivoting."""
    n = len(a)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                for j in range(c, n + 1):
                    m[r][j] -= f * m[c][j]
    return [m[i][n] / m[i][i] for i in range(n)]


def inverse(a):
    n = len(a)
    cols = [solve(a, [1.0 if i == j else 0.0 for i in range(n)]) for j in range(n)]
    return [[cols[j][i] for j in range(n)] for i in range(n)]


def fit(model, xs, ys, start, iterations=200):
    p = list(start)
    n, k = len(xs), len(p)
    for _ in range(iterations):
        r = [ys[i] - model(xs[i], p) for i in range(n)]
        jac = []
        for i in range(n):
            row = []
            for j in range(k):
                h = 1e-7 * max(abs(p[j]), 1e-3)
                q = p[:]
                q[j] += h
                row.append((model(xs[i], q) - model(xs[i], p)) / h)
            jac.append(row)
        jtj = [[sum(jac[i][a] * jac[i][b] for i in range(n)) for b in range(k)] for a in range(k)]
        jtr = [sum(jac[i][a] * r[i] for i in range(n)) for a in range(k)]
        step = solve(jtj, jtr)
        p = [p[j] + step[j] for j in range(k)]
        if max(abs(s) for s in step) < 1e-13 * (1 + max(abs(v) for v in p)):
            break
    r = [ys[i] - model(xs[i], p) for i in range(n)]
    ssr = sum(v * v for v in r)
    s2 = ssr / (n - k)
    jac = [[(model(xs[i], p[:j] + [p[j] + 1e-7 * max(abs(p[j]), 1e-3)] + p[j + 1:]) - model(xs[i], p))
            / (1e-7 * max(abs(p[j]), 1e-3)) for j in range(k)] for i in range(n)]
    jtj = [[sum(jac[i][a] * jac[i][b] for i in range(n)) for b in range(k)] for a in range(k)]
    cov = [[s2 * v for v in row] for row in inverse(jtj)]
    return p, cov, math.sqrt(s2)


def exponent_form(v, d):
    """0.ddddE+ee for positive values, -.ddddE+ee for negative ones."""
    if v == 0:
        return "0." + "0" * d + "E+00"
    x = Decimal(abs(v))
    e = x.adjusted() + 1
    digits = (x.scaleb(-e)).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_EVEN)
    if digits >= 1:
        e += 1
        digits = (x.scaleb(-e)).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_EVEN)
    text = str(digits)[2:].ljust(d, "0")
    sign = "+" if e >= 0 else "-"
    return ("0." if v > 0 else "-.") + text + "E" + sign + "%02d" % abs(e)


def write(folder, name, lines):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w", newline="") as f:
        for line in lines:
            f.write(line + "\r\n")


def num(v):
    return repr(float(v))


def data_example(folder, title, model_number, model, formula_line, xs, ys, sigmas, start,
                 angle_in_degrees=0, extra_item19=(), fit_xs=None):
    """Writes a data example: points, error bars, the fit's input and result files."""
    params, cov, s = fit(model, fit_xs or xs, ys, start)
    n, k = len(xs), len(params)
    write(folder, "GRAFIC1.DAT", ["%s %s" % (num(x), num(y)) for x, y in zip(xs, ys)])
    write(folder, "GRAFIC2.DAT",
          ["%s %s %s" % (num(x), num(y), num(sg)) for x, y, sg in zip(xs, ys, sigmas)])
    dados = [title, " Fit of %d points" % n, " (counts follow)", " n, m, k",
             str(n), "1", str(k),
             " Independent variable", " X", " ".join(num(x) for x in xs),
             " Independent variable (single precision)", " X", " ".join(num(x) for x in xs),
             " Dependent variable", " Y", " ".join(num(y) for y in ys),
             " Uncertainties", " SIGMAY", " ".join(num(v) for v in sigmas),
             " Starting values", " A B ...", " ".join(num(v) for v in start),
             " Iterations", "200",
             "  0.100E-09   convergence limit",
             " Options",
             "0", "1", str(angle_in_degrees), "0", str(model_number)]
    if extra_item19:
        dados.append(" ".join(num(v) for v in extra_item19))
    write(folder, "DADOS.DAD", dados)
    soais = [" ".join(num(v) for v in params)]
    soais += [" ".join(num(v) for v in row) for row in cov]
    soais.append(num(s))
    write(folder, "SOAIS.DAD", soais)
    results = [" Fit results", " Model %d" % model_number, " Points: %d" % n,
               " Residual sigma: %s" % num(s), " Parameters:"]
    results += [num(v) for v in params]
    write(folder, "results.txt", results)
    write(folder, "iteste.npa", ["1 0", formula_line])
    return params, cov, s


def noise(seed, count, scale):
    rng = random.Random(seed)
    return [rng.gauss(0.0, scale) for _ in range(count)]


def main():
    # 1. Decay measured with error bars, built-in model 11: A*exp(B*X).
    xs = [0.5 * i for i in range(1, 21)]
    e = noise(11, len(xs), 0.08)
    ys = [round(5.0 * math.exp(-0.35 * x) + e[i], 4) for i, x in enumerate(xs)]
    sig = [round(0.05 + 0.02 * math.exp(-0.35 * x) * 5, 4) for x in xs]
    data_example(os.path.join(HERE, "decay-fit"), " Radioactive decay (counts per second)", 11,
                 lambda x, p: p[0] * math.exp(p[1] * x), "   Y  = A*EXP(B*X)", xs, ys, sig,
                 [4.0, -0.3], extra_item19=[1.0])

    # 2. A user-defined model (model 0): the formula in iteste.npa, columns 9 on.
    xs = [0.25 * i for i in range(1, 25)]
    e = noise(7, len(xs), 0.05)
    ys = [round(2.0 * x / (1.0 + 0.8 * x) + 0.3 + e[i], 4) for i, x in enumerate(xs)]
    sig = [0.05] * len(xs)
    data_example(os.path.join(HERE, "user-formula"), " Saturation curve", 0,
                 lambda x, p: p[0] * x / (1 + p[1] * x) + p[2],
                 "   Y  = a*x/(1+b*x)+c", xs, ys, sig, [1.5, 0.5, 0.1])

    # 3. An angle fit in degrees, model 62: A*sin(B*X + C); the fit runs in radians.
    xs = [15.0 * i for i in range(0, 25)]
    e = noise(62, len(xs), 0.04)
    ys = [round(1.2 * math.sin(1.0 * math.radians(x) + 0.4) + e[i], 4) for i, x in enumerate(xs)]
    sig = [0.04] * len(xs)
    data_example(os.path.join(HERE, "angle-fit"), " Polarimeter reading against angle (degrees)", 62,
                 lambda x, p: p[0] * math.sin(p[1] * x + p[2]), "   Y  = A*SIN(B*X+C)", xs, ys, sig,
                 [1.0, 1.0, 0.3], angle_in_degrees=1, fit_xs=[math.radians(x) for x in xs])

    # 4. A function graph: no data points, prepared curves and bands.
    folder = os.path.join(HERE, "function-graph")
    write(folder, "GRAFIC1.DAT", [])
    npts = 101
    gx = [-math.pi + 2 * math.pi * i / (npts - 1) for i in range(npts)]

    def curve(name, f, short=False):
        lines = []
        for i, x in enumerate(gx):
            y = f(x)
            if short:
                lines.append(exponent_form(x, 5) + " " + exponent_form(y, 5))
            else:
                lines.append(exponent_form(x, 7) + " " + exponent_form(y, 7) +
                             "  <-- %3d (X,Y)" % (i + 1))
        write(folder, name, lines)

    curve("GRAFIC3.DAT", lambda x: math.sin(x))
    curve("GRAF2SUP.DAT", lambda x: math.sin(x) + 0.2)
    curve("GRAF2INF.DAT", lambda x: math.sin(x) - 0.2)
    curve("Predict_sup.dat", lambda x: math.sin(x) + 0.35, short=True)
    curve("Predict_inf.dat", lambda x: math.sin(x) - 0.35, short=True)
    curve("graf_4.dat", lambda x: math.cos(x))
    curve("graf_5.dat", lambda x: 0.5 * math.sin(2 * x))
    curve("graf_6.dat", lambda x: x / math.pi)
    write(folder, "iteste.npa", ["0 0", "   Y  = SIN(X)"])

    # 5. A histogram: the outline of the bars as the fitted-curve file.
    folder = os.path.join(HERE, "histogram")
    write(folder, "GRAFIC1.DAT", [])
    counts = [2, 5, 9, 14, 11, 7, 3, 1]
    lines, i = [], 0
    for b, c in enumerate(counts):
        x0, x1 = 10.0 + 2.0 * b, 12.0 + 2.0 * b
        for x, y in ((x0, 0.0), (x0, c), (x1, c), (x1, 0.0)):
            i += 1
            lines.append(exponent_form(x, 7) + " " + exponent_form(y, 7) + "  <-- %3d (X,Y)" % i)
    write(folder, "GRAFIC3.DAT", lines)
    write(folder, "iteste.npa", ["0 0", " Histogram of 52 measured lengths (mm)"])


if __name__ == "__main__":
    main()
