"""Draws the difficulty curve."""
import curve

WIDTH, HEIGHT, MARGIN = 1100, 360, 45
MAX_PAR = 40
COLOURS = {"ordinary": "#3d7fd9", "challenge": "#d9482b", "lesson": "#2f9e55"}


def difficulty(records):
    def x(number):
        return round(MARGIN + (WIDTH - 2 * MARGIN) * number / curve.LEVEL_COUNT, 1)

    def y(par):
        return round(HEIGHT - MARGIN - (HEIGHT - 2 * MARGIN) * par / MAX_PAR, 1)

    def text(left, top, words, anchor="middle", colour="#333"):
        return f'<text x="{left}" y="{top}" text-anchor="{anchor}" fill="{colour}">{words}</text>'

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {WIDTH} {HEIGHT}" font-family="sans-serif" '
             f'font-size="13"><rect width="{WIDTH}" height="{HEIGHT}" fill="white"/>',
             text(MARGIN, 25, "Par (the analyser's median moves) by level; the line is the mean of ten", "start")]
    parts += [text(WIDTH - MARGIN - 80 * i, 25, kind, "end", colour) for i, (kind, colour) in enumerate(COLOURS.items())]
    for par in range(0, MAX_PAR + 1, 10):
        parts += [f'<path d="M{x(0)} {y(par)}H{x(curve.LEVEL_COUNT)}" stroke="#ddd"/>',
                  text(MARGIN - 8, y(par) + 4, par, "end")]
    parts += [text(x(number), y(0) + 20, number) for number in range(100, curve.LEVEL_COUNT + 1, 100)]
    pars = [record["ANALYSIS_DATA"]["medianMovesUsed"] for record in records]
    for number, (record, par) in enumerate(zip(records, pars), 1):
        kind = "lesson" if record["INSTRUCTION_PROMPT_TYPE"] else "challenge" if record["IS_CHALLENGE_LEVEL"] else "ordinary"
        parts.append(f'<circle cx="{x(number)}" cy="{y(par)}" r="2" fill="{COLOURS[kind]}"/>')
    means = " ".join(f"{x(start + 5)},{y(sum(pars[start:start + 10]) / 10)}" for start in range(0, len(pars) - 9, 10))
    parts.append(f'<polyline points="{means}" fill="none" stroke="#222" stroke-width="1.5"/></svg>')
    return "\n".join(parts) + "\n"
