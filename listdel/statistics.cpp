// The figures of the exports: a class as read, counted with the print run's
// counters, and the classical item and test statistics over it.
#include "listdel/statistics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>

#include "console/console.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "records/roster_file.h"

namespace {

constexpr std::array<std::string_view, 3> state_texts = {"finished", "in progress",
                                                         "score file missing"};
constexpr std::array<std::string_view, 4> flag_texts = {"hard", "easy", "check-key", "weak"};
constexpr std::array<std::string_view, 3> mark_texts = {"right", "wrong", "not answered"};

// A category to practise lies below this percent, or this many points below the class.
constexpr long practise_below_tenths = 500;
constexpr long practise_behind_tenths = 150;

// The sums of a Pearson correlation over n pairs, kept as integers so that
// its sign and its comparison with a threshold are exact: the correlation
// is covariance / sqrt(x_spread * y_spread), each n times n times its
// population figure.
struct correlation_sums {
  int64_t covariance = 0;
  int64_t x_spread = 0;
  int64_t y_spread = 0;
};

// The text without the blanks around it (the tables pad every name).
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The population variance of the totals times n squared.
int64_t total_spread(const response_matrix& responses) {
  int64_t sum = 0;
  int64_t squares = 0;
  for (const response_row& row : responses.rows) {
    sum += row.total;
    squares += int64_t{row.total} * row.total;
  }
  return static_cast<int64_t>(responses.rows.size()) * squares - sum * sum;
}

// The item score of question against the total less that item.
correlation_sums item_rest_sums(const response_matrix& responses, int question) {
  int64_t x = 0, y = 0, xy = 0, yy = 0;
  for (const response_row& row : responses.rows) {
    const int64_t score = row.item_scores[static_cast<size_t>(question)];
    const int64_t rest = row.total - score;
    x += score;
    y += rest;
    xy += score * rest;
    yy += rest * rest;
  }
  const auto n = static_cast<int64_t>(responses.rows.size());
  return {n * xy - x * y, n * x - x * x, n * yy - y * y};  // the score is 0 or 1: x * x = x
}

// The flags from the figures' exact parts: the share correct as correct of
// students, the discrimination from the groups' counts.
item_flags flags_of(const item_statistics& item, int students,
                    const std::optional<correlation_sums>& sums, bool discrimination_low,
                    bool upper_prefers_a_wrong_answer) {
  item_flags flags;
  if (students < flag_students_minimum) return flags;
  flags.hard = 10 * item.correct < 3 * students;
  flags.easy = 10 * item.correct > 9 * students;
  const bool correlation_negative = sums && sums->covariance < 0;
  flags.check_key = upper_prefers_a_wrong_answer || (correlation_negative && discrimination_low);
  // 0 <= r < 0.20, that is 25 r squared < 1 for r >= 0.
  flags.weak = sums && sums->covariance >= 0 &&
               25 * sums->covariance * sums->covariance < sums->x_spread * sums->y_spread;
  return flags;
}

// A topic's or category's questions, correct answers and percent of a tally,
// in the reports' order.
breakdown breakdown_of(const tally& counts) {
  breakdown parts{};
  int entry = 0;
  const auto add = [&](int16_t questions, int16_t correct) {
    parts[static_cast<size_t>(entry++)] = {questions, correct, percent_of(correct, questions)};
  };
  for (int16_t topic : {topic_usage, topic_rhetoric})
    add(counts.topic_questions[topic], counts.topic_correct[topic]);
  for (int category = 1; category < category_count; ++category)
    add(counts.category_questions[category], counts.category_correct[category]);
  return parts;
}

// A student's answer to question index i against the key, as the print run
// counts it right; an answer other than 1 to 4 that is not right is none.
question_answer answer_to(const score_record& record, const answer_key_record& key, int i) {
  const int16_t answer = record.answers[static_cast<size_t>(i)];
  question_answer result;
  if (answer >= 1 && answer <= answer_choices) result.given = answer;
  result.key = key.keyed_answer(i);
  result.mark = answer_right(record, key, i) ? answer_mark::right
                : result.given               ? answer_mark::wrong
                                             : answer_mark::blank;
  return result;
}

// A percent (0 to 100) as printed, in tenths: 61.25f is 613. (Rounded
// without lround, which would have listdel load the maths library at every
// start.)
long printed_tenths(float percent) {
  return static_cast<long>(rounded_percent(percent) * 10.0 + 0.5);
}

// A figure with 1 or 2 decimals, an exact half away from zero, the sign kept.
std::string decimals(double value, int digits) {
  const long long scale = digits == 1 ? 10 : 100;
  const double units = std::floor(std::fabs(value) * static_cast<double>(scale) + 0.5);
  const auto magnitude = static_cast<long long>(units);
  return format("%s%lld.%0*lld", value < 0 ? "-" : "", magnitude / scale, digits,
                magnitude % scale);
}

// The percent of the questions that a number of correct answers is.
double percent_of_questions(double correct, int questions) {
  return correct / questions * 100.0;
}

}  // namespace

// The item scores as the print run counts the answers right; their sum is
// the number correct of the printed report.
response_row response_of(const score_record& record, const answer_key_record& key, int16_t slot) {
  response_row row{.class_index = 0, .slot = slot, .total = 0, .item_scores = {}, .answers = {}};
  row.item_scores.resize(question_count);
  row.answers.assign(record.answers.begin(), record.answers.end());
  for (int i = 0; i < question_count; ++i) {
    const bool right = answer_right(record, key, i);
    row.item_scores[static_cast<size_t>(i)] = right ? 1 : 0;
    if (right) ++row.total;
  }
  return row;
}

response_matrix finished_responses(const class_record& read, int16_t class_index) {
  response_matrix responses{.questions = question_count, .rows = {}};
  for (const slot_record& student : read.students) {
    if (student.score && status_finished(student.score->status)) {
      responses.rows.push_back(response_of(*student.score, read.key, student.slot));
      responses.rows.back().class_index = class_index;
    }
  }
  return responses;
}

int group_size(int students) {
  return std::max(1, (27 * students + 50) / 100);
}

std::vector<size_t> ranked_students(const response_matrix& responses) {
  std::vector<size_t> order(responses.rows.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const response_row& x = responses.rows[a];
    const response_row& y = responses.rows[b];
    if (x.total != y.total) return x.total > y.total;
    return x.class_index != y.class_index ? x.class_index < y.class_index : x.slot < y.slot;
  });
  return order;
}

std::vector<std::string_view> flag_words(const item_flags& flags) {
  std::vector<std::string_view> words;
  const std::array<bool, 4> set = {flags.hard, flags.easy, flags.check_key, flags.weak};
  for (size_t k = 0; k < set.size(); ++k) {
    if (set[k]) words.push_back(flag_texts[k]);
  }
  return words;
}

// The counts in one pass over the students; the groups from the ranking;
// the correlation from integer sums. Answers outside 0 to 9 count as no
// answer and as no wrong digit.
item_statistics analyse_item(const response_matrix& responses, const std::vector<size_t>& ranked,
                             int question) {
  const auto q = static_cast<size_t>(question);
  const int students = static_cast<int>(responses.rows.size());
  item_statistics item;
  std::array<int16_t, answer_values> wrong{};
  for (const response_row& row : responses.rows) {
    const int16_t answer = row.answers[q];
    if (answer >= 1 && answer <= answer_choices) {
      ++item.answered[static_cast<size_t>(answer - 1)];
    } else {
      ++item.not_answered;
    }
    if (row.item_scores[q] != 0) {
      ++item.correct;
    } else if (answer >= 0 && answer < answer_values) {
      ++wrong[static_cast<size_t>(answer)];
    }
  }
  for (int value = 0; value < answer_values; ++value) {
    if (wrong[static_cast<size_t>(value)] > item.most_wrong_count) {
      item.most_wrong_answer = static_cast<int16_t>(value);
      item.most_wrong_count = wrong[static_cast<size_t>(value)];
    }
  }

  bool discrimination_low = false;
  bool upper_prefers_a_wrong_answer = false;
  if (students >= 2) {
    const int g = group_size(students);
    int upper = 0, lower = 0;
    std::array<int, answer_choices> upper_wrong{};
    for (int k = 0; k < g; ++k) {
      const response_row& top = responses.rows[ranked[static_cast<size_t>(k)]];
      const response_row& bottom = responses.rows[ranked[static_cast<size_t>(students - 1 - k)]];
      upper += top.item_scores[q];
      lower += bottom.item_scores[q];
      const int16_t answer = top.answers[q];
      if (top.item_scores[q] == 0 && answer >= 1 && answer <= answer_choices)
        ++upper_wrong[static_cast<size_t>(answer - 1)];
    }
    item.discrimination = static_cast<double>(upper - lower) / g;
    // (upper - lower) / g <= -0.2, in integers.
    discrimination_low = 5 * (upper - lower) <= -g;
    const int most = *std::max_element(upper_wrong.begin(), upper_wrong.end());
    upper_prefers_a_wrong_answer = most > upper && most >= check_key_upper_minimum;
  }

  std::optional<correlation_sums> sums;
  if (const correlation_sums s = item_rest_sums(responses, question);
      s.x_spread > 0 && s.y_spread > 0) {
    sums = s;
    item.point_biserial =
        static_cast<double>(s.covariance) /
        std::sqrt(static_cast<double>(s.x_spread) * static_cast<double>(s.y_spread));
  }
  item.flags = flags_of(item, students, sums, discrimination_low, upper_prefers_a_wrong_answer);
  return item;
}

std::vector<item_statistics> analyse_items(const response_matrix& responses) {
  const std::vector<size_t> ranked = ranked_students(responses);
  std::vector<item_statistics> items;
  items.reserve(static_cast<size_t>(responses.questions));
  for (int i = 0; i < responses.questions; ++i) items.push_back(analyse_item(responses, ranked, i));
  return items;
}

// KR-20 = k / (k - 1) x (1 - sum of p q / variance of the totals); with p =
// c / n for each question and the variance spread / n^2, the ratio is the
// sum of c (n - c) over spread, exact in integers up to the one division.
test_statistics analyse_test(const response_matrix& responses,
                             const std::vector<item_statistics>& items) {
  test_statistics figures;
  const int n = static_cast<int>(responses.rows.size());
  const int k = responses.questions;
  figures.finished = static_cast<int16_t>(n);
  figures.questions = static_cast<int16_t>(k);
  if (n == 0 || k == 0) return figures;

  std::vector<int16_t> totals;
  totals.reserve(static_cast<size_t>(n));
  for (const response_row& row : responses.rows) totals.push_back(row.total);
  std::sort(totals.begin(), totals.end());
  const double sum = std::accumulate(totals.begin(), totals.end(), 0.0);
  const int64_t spread = total_spread(responses);
  const double sd_questions = std::sqrt(static_cast<double>(spread)) / n;

  figures.mean_percent = percent_of_questions(sum / n, k);
  const size_t middle = static_cast<size_t>(n / 2);
  const double median = n % 2 != 0 ? totals[middle] : (totals[middle - 1] + totals[middle]) / 2.0;
  figures.median_percent = percent_of_questions(median, k);
  figures.sd_percent = percent_of_questions(sd_questions, k);
  figures.lowest_percent = percent_of_questions(totals.front(), k);
  figures.highest_percent = percent_of_questions(totals.back(), k);

  if (n < 2 || k < 2 || spread == 0) return figures;
  int64_t item_spread = 0;
  for (const item_statistics& item : items)
    item_spread += int64_t{item.correct} * (n - item.correct);
  const double kr20 = static_cast<double>(k) / (k - 1) *
                      (1.0 - static_cast<double>(item_spread) / static_cast<double>(spread));
  figures.kr20 = kr20;
  // KR-20 is at most 1; the bound keeps a rounding error out of the root.
  figures.sem = sd_questions * std::sqrt(std::max(0.0, 1.0 - kr20));
  return figures;
}

std::string_view state_text(student_state state) {
  return state_texts[static_cast<size_t>(state)];
}

std::string_view breakdown_name(int entry) {
  if (entry < 2) return trimmed(topic_names[static_cast<size_t>(entry + 1)]);
  return trimmed(category_names[static_cast<size_t>(entry - 1)]);
}

std::string_view category_name(int16_t category) {
  if (category_topic(category) == 0) return {};
  return trimmed(category_names[static_cast<size_t>(category)]);
}

std::string_view mark_text(answer_mark mark) {
  return mark_texts[static_cast<size_t>(mark)];
}

// The print run's counting slot by slot: a finished student's counts go
// into the class's totals and those of all the classes, and their answers
// into the statistics of both.
class_results class_results_of(std::span<const class_record> reads) {
  assert(!reads.empty());
  class_results results;
  results.test = reads.front().test;
  results.folder = reads.front().folder;
  results.key = reads.front().key;
  totals sums;
  response_matrix responses{.questions = question_count, .rows = {}};
  for (size_t c = 0; c < reads.size(); ++c) {
    const class_record& read = reads[c];
    const auto class_index = static_cast<int16_t>(c);
    class_part part;
    part.name = read.class_name;
    for (int16_t slot = 1; slot <= slot_total; ++slot) {
      if (!read.roster.in_use(slot)) ++part.empty_slots;
    }
    totals own;
    for (const slot_record& student : read.students) {
      student_row row;
      row.class_index = class_index;
      row.slot = student.slot;
      if (!student.score) {
        // The name the roster line was saved with, in its 23-character field.
        row.name = export_name(name_field(read.roster.line(student.slot)));
        row.state = student_state::score_file_missing;
        ++part.score_file_missing;
      } else if (const score_record& record = *student.score; !status_finished(record.status)) {
        row.name = export_name(up_to_zero(record.name_line));
        row.state = student_state::in_progress;
        ++part.in_progress;
      } else {
        const tally counts = count_answers(record, read.key);
        for (totals* total : {&own, &sums}) {
          add_to_totals(*total, counts);
          ++total->students;
        }
        row.name = export_name(up_to_zero(record.name_line));
        row.correct = counts.correct;
        row.incorrect = static_cast<int16_t>(question_count - row.correct);
        row.percent = percent_of(row.correct, question_count);
        row.parts = breakdown_of(counts);
        row.answers = record.answers;
        for (int i = 0; i < question_count; ++i) {
          const question_answer answer = answer_to(record, read.key, i);
          if (answer.mark == answer_mark::wrong) ++row.wrong;
          if (answer.mark == answer_mark::blank) ++row.not_answered;
          row.questions[static_cast<size_t>(i)] = answer;
        }
      }
      results.students.push_back(std::move(row));
    }
    if (own.students > 0)
      part.class_average = class_average_row{class_average_figures(own), breakdown_of(own)};
    const response_matrix own_responses = finished_responses(read, class_index);
    const std::vector<item_statistics> own_items = analyse_items(own_responses);
    part.statistics = analyse_test(own_responses, own_items);
    for (size_t i = 0; !own_responses.rows.empty() && i < own_items.size(); ++i)
      part.item_correct.push_back(own_items[i].correct);
    responses.rows.insert(responses.rows.end(), own_responses.rows.begin(),
                          own_responses.rows.end());

    results.class_name += (c > 0 ? ", " : "") + part.name;
    results.in_progress = static_cast<int16_t>(results.in_progress + part.in_progress);
    results.score_file_missing =
        static_cast<int16_t>(results.score_file_missing + part.score_file_missing);
    results.empty_slots = static_cast<int16_t>(results.empty_slots + part.empty_slots);
    results.classes.push_back(std::move(part));
  }
  if (sums.students > 0)
    results.class_average = class_average_row{class_average_figures(sums), breakdown_of(sums)};

  const std::vector<item_statistics> items = analyse_items(responses);
  results.statistics = analyse_test(responses, items);
  const auto students = static_cast<int16_t>(responses.rows.size());
  results.flags_withheld = students < flag_students_minimum;
  for (int i = 0; students > 0 && i < question_count; ++i) {
    const int16_t category = results.key.category(i);
    const int16_t topic = category_topic(category);
    item_row row;
    row.question = static_cast<int16_t>(i + 1);
    if (topic != 0) {
      row.category = category_name(category);
      row.topic = trimmed(topic_names[static_cast<size_t>(topic)]);
    }
    row.key = results.key.keyed_answer(i);
    row.figures = items[static_cast<size_t>(i)];
    row.percent = percent_of(row.figures.correct, students);
    results.items.push_back(row);
  }
  return results;
}

class_results class_results_of(const class_record& read) {
  return class_results_of(std::span(&read, 1));
}

std::optional<float> class_item_percent(const class_part& part, int question) {
  if (part.item_correct.empty()) return std::nullopt;
  return percent_of(part.item_correct[static_cast<size_t>(question)], part.statistics.finished);
}

// In integers: correct / finished < 0.3 is 10 correct < 3 finished.
class_contrast class_contrast_of(const class_results& results, int question) {
  int classes = 0, hard = 0, easy = 0;
  for (const class_part& part : results.classes) {
    if (part.item_correct.empty()) continue;
    const int correct = part.item_correct[static_cast<size_t>(question)];
    const int finished = part.statistics.finished;
    ++classes;
    if (10 * correct < 3 * finished) ++hard;
    if (10 * correct > 6 * finished) ++easy;
  }
  if (classes < 2) return class_contrast::none;
  if (hard == classes) return class_contrast::hard_everywhere;
  if (hard > 0 && easy > 0) return class_contrast::hard_in_one_class;
  return class_contrast::none;
}

std::string_view contrast_text(class_contrast contrast) {
  switch (contrast) {
    case class_contrast::hard_everywhere:
      return "hard everywhere";
    case class_contrast::hard_in_one_class:
      return "hard in one class";
    case class_contrast::none:
      break;
  }
  return {};
}

bool to_practise(const breakdown_figure& student, const breakdown_figure& whole_class) {
  if (student.questions == 0) return false;
  const long own = printed_tenths(student.percent);
  return own < practise_below_tenths ||
         printed_tenths(whole_class.percent) - own > practise_behind_tenths;
}

percent_bins percent_histogram(const class_results& results) {
  percent_bins bins{};
  for (const student_row& student : results.students) {
    if (student.state != student_state::finished) continue;
    const auto bin =
        std::clamp<long>(printed_tenths(student.percent) / 100, 0, percent_bin_count - 1);
    ++bins[static_cast<size_t>(bin)];
  }
  return bins;
}

std::string flags_withheld_text(int finished) {
  return format("%s%d %s finished: questions are flagged from %d students on",
                finished < flag_students_minimum && finished > 0 ? "only " : "", finished,
                finished == 1 ? "student" : "students", flag_students_minimum);
}

std::string export_name(std::string_view bytes) {
  return cp437_glyphs_to_utf8(trimmed(bytes.substr(0, bytes.find('\n'))));
}

std::string format_hundredths(double value) {
  return decimals(value, 2);
}

std::string format_tenths(double value) {
  return decimals(value, 1);
}
