-- An order is no quote unless ORCAMENTO is 'S': null, blank and 'N' all count as 'N'.
  AND COALESCE(TRIM(P.ORCAMENTO), '') IN ('N', '')
