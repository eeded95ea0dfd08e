"""How hard each level should be, in the analyser's median moves."""
LEVEL_COUNT = 1000
FIRST_CHALLENGE = 20
# The trend, as (level, par) corners.
TREND = [(1, 5), (10, 8), (30, 11), (60, 13), (200, 16), (500, 19), (LEVEL_COUNT, 22)]
# Every ten levels: a rest after the challenge, a small crest, a dip, and the climb to the next challenge.
WAVE = [0.75, 0.85, 0.95, 1.05, 1.15, 0.85, 0.95, 1.05, 1.15, 1.4]
LESSON_SHARE = 0.65

# What LumDynamicDifficultyManager gives a new player on top of par.
NEW_PLAYER_MARGIN = 13
CHALLENGE_ADJUSTMENT = -4
# Lessons keep their own move count, and nobody should fail one.
LESSON_MARGIN = 16


def is_challenge(number):
    return number >= FIRST_CHALLENGE and number % len(WAVE) == 0


def trend(number):
    (left, low), (right, high) = next(pair for pair in zip(TREND, TREND[1:]) if number <= pair[1][0])
    return low + (high - low) * (number - left) / (right - left)


def target_par(number, is_lesson=False):
    if is_lesson:
        return min(trend(number), max(7, trend(number) * LESSON_SHARE))
    return trend(number) * (WAVE[(number - 1) % len(WAVE)] if number >= FIRST_CHALLENGE else 1)


def new_player_moves(number, par, is_lesson):
    if is_lesson:
        return round(par) + LESSON_MARGIN
    return round(par) + NEW_PLAYER_MARGIN + (CHALLENGE_ADJUSTMENT if is_challenge(number) else 0)
