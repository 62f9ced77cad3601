story st10002
code 10002
chapter 1
stage 10002

bg street
face shock
누보: 큰일이야! 마이크 대신 붕어빵을 들고 나왔어!
face confuse
누보: 이걸로 노래하면... 팥 향기가 나는 노래가 되려나?
face laugh
누보: 에잇, 한 입 먹고 다시 다녀올게!
